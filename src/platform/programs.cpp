/*
 * Keeps a locked set of removed paths: starting one of them fails, starting another path writes
 * its journal line. Paths are compared exactly, case included, unlike registry keys.
 */
#include "platform/programs.h"

#include <set>
#include <string>

#include "platform/journal.h"
#include "platform/model.h"

namespace platform {
namespace {

ModelState<std::set<std::string, std::less<>>> g_removed;

}  // namespace

bool StartProgram(std::string_view path, std::string_view commandLine) {
    if (g_removed.Lock()->contains(path)) return false;
    std::string line(path);
    if (!commandLine.empty()) line.append(" ").append(commandLine);
    journal::Write(journal::Kind::Program, line);
    return true;
}

void model::RemoveProgram(std::string_view path) {
    g_removed.Lock()->emplace(path);
}

}  // namespace platform
