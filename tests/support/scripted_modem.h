#pragma once

#include <deque>

#include "core/util/basics.h"
#include "platform/memory_line.h"
#include "platform/thread.h"

namespace vantor::test {

inline constexpr std::string_view kOk = "0\r";
inline constexpr std::string_view kError = "4\r";
// What the driver writes to find where the line is in step, and a modem's answer after the start-up.
inline constexpr std::string_view kMarker = "AT+CMEE?\r";
inline constexpr std::string_view kMarkerAnswer = "+CMEE: 1\r\n0\r";

// The modem's side of a test: it says what the test tells it to, and checks the exact bytes of every command.
// Whatever it sends, it then lets the driver come to rest. It needs the simulated clock.
class ScriptedModem {
public:
    ScriptedModem();
    ~ScriptedModem();

    // The next command must be this one. Time passes until it comes, ten minutes at most.
    ScriptedModem& Expect(std::string_view command, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    void Reply(std::string_view bytes) { Send(bytes); }
    // The next command must be the marker, which is answered as a modem does.
    void AnswerMarker(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        Expect(kMarker, file, line).Reply(kMarkerAnswer);
    }
    void Ok() { Send(kOk); }
    void Send(std::string_view bytes);

    // The next command, whatever it is; empty if none comes in time.
    std::string Next(Milliseconds timeout = 10min);
    // No command is waiting to be looked at. No time passes.
    [[nodiscard]] bool IsSilent();
    // Answers OK, and the marker as a modem does, until no command has come for `quietFor`; gives the commands.
    std::vector<std::string> AnswerAll(Milliseconds quietFor = 0ms);

    // Commands that start like this are answered in the background, and not seen by the calls above. Of several
    // standing answers the latest holds; an empty one ends the arrangement.
    void Always(std::string_view prefix, std::string_view reply);
    // The commands that were answered so, since the last call.
    std::vector<std::string> AnsweredInBackground();

    platform::model::MemoryLine& Line() { return m_line; }

private:
    struct State {
        std::deque<std::string> commands;
        std::vector<std::pair<std::string, std::string>> standingAnswers;
        std::vector<std::string> answered;
        bool stopping = false;
    };

    void Listen();
    void OnCommand(std::string command);

    platform::model::MemoryLine m_line;
    Guarded<State> m_state;
    Event m_commandArrived;
    platform::Thread m_listener;
};

}  // namespace vantor::test
