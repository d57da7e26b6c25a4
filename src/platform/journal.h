// The journal: everything that the phone would show, play, start or log, a line each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::journal {

enum class Kind {
    Debug,    // the kernel's debug output
    PortLog,  // the serial driver's log
    Event,    // the event-report channel
    Program,  // a program was started
    Power,    // a request to the power manager
    Device,   // a control sent to a device or to the kernel
    User,     // a message box, sound, LED or key press
};

// True while there is a VANTOR_LOG file or a recording. Ask before preparing a line that takes work.
bool HasReader();

void Write(Kind kind, std::string_view text);

// Keeps the latest lines in memory from now on.
void StartRecording();
std::vector<std::string> Lines(Kind kind);
std::vector<std::string> AllLines();
void Clear();

}  // namespace platform::journal
