/*
 * Keeps exports by library name. Load copies them, so exports added later do not reach a Library
 * already loaded.
 */
#include "platform/library.h"

#include "platform/model.h"

namespace platform {
namespace {

ModelState<std::map<std::string, Library::Exports, std::less<>>> g_libraries;

}  // namespace

std::optional<Library> Library::Load(std::string_view name) {
    const auto libraries = g_libraries.Lock();
    const auto found = libraries->find(name);
    if (found == libraries->end()) return std::nullopt;
    return Library(found->second);
}

// The first export creates its library; a repeated name replaces the earlier function.
void model::AddExport(std::string_view library, std::string_view name, std::any function) {
    (*g_libraries.Lock())[std::string(library)][std::string(name)] = std::move(function);
}

}  // namespace platform
