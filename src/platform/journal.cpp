/*
 * Passes each line to two independent readers: a log file named by VANTOR_LOG, and a recording in
 * memory that starts on request. The recording is bounded and guarded by a lock, and queries
 * return copies of its texts.
 */
#include "platform/journal.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/model.h"

namespace platform::journal {
namespace {

constexpr std::size_t kMaxRecordedLines = 10'000;
// Indexed by the value of Kind, so the order must follow the enum; a kind without a name here
// makes at() throw once a log file is open.
constexpr std::array kKindNames{"debug", "port", "event", "program", "power", "device", "user"};

struct Line {
    Kind kind;
    std::string text;
};

ModelState<std::deque<Line>> g_recording;
// Lies outside the model state: a reset empties the recorded lines, but recording goes on.
std::atomic<bool> g_isRecording = false;

std::FILE* OpenLogFile() {
    const char* path = std::getenv("VANTOR_LOG");
    if (!path || !*path) return nullptr;
    std::FILE* file = std::fopen(path, "ae");
    if (!file) std::perror(path);
    return file;
}

// Stays open until the process ends, so that the last words of any destructor arrive.
std::FILE* LogFile() {
    // Opened on the first call only, so a later change of the variable has no effect and a failure
    // is reported once.
    static std::FILE* const file = OpenLogFile();
    return file;
}

std::vector<std::string> Select(std::optional<Kind> kind) {
    std::vector<std::string> texts;
    const auto recording = g_recording.Lock();
    for (const Line& line : *recording) {
        if (!kind || line.kind == kind) texts.push_back(line.text);
    }
    return texts;
}

}  // namespace

bool HasReader() {
    return g_isRecording.load(std::memory_order_relaxed) || LogFile();
}

void Write(Kind kind, std::string_view text) {
    // Cuts trailing line breaks: "OK\r\n" becomes "OK". For text of nothing but line breaks the
    // search gives npos, and npos + 1 is 0, which leaves an empty line.
    text = text.substr(0, text.find_last_not_of("\r\n") + 1);
    if (std::FILE* file = LogFile()) {
        std::fprintf(file, "%10u %-7s %s\n", TickCount(), kKindNames.at(static_cast<std::size_t>(kind)),
                     std::string(text).c_str());
        std::fflush(file);
    }
    if (g_isRecording.load(std::memory_order_relaxed)) {
        const auto recording = g_recording.Lock();
        if (recording->size() == kMaxRecordedLines) recording->pop_front();
        recording->push_back({kind, std::string(text)});
    }
}

void StartRecording() {
    g_isRecording = true;
}

std::vector<std::string> Lines(Kind kind) {
    return Select(kind);
}

std::vector<std::string> AllLines() {
    return Select(std::nullopt);
}

void Clear() {
    g_recording.Lock()->clear();
}

}  // namespace platform::journal
