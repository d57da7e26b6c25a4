// The phone's user interface. Out of the box it is up, and has set its events "SYSTEM/ShellAPIReady" and "All_Awake".
#pragma once

#include <string_view>

#include "platform/sync.h"

namespace platform {

// The first of those events.
Event ShellReadyEvent();
bool IsShellReady();

// The journal line "caption: text". Nobody is there to close the box, so this returns at once.
void ShowMessageBox(std::string_view caption, std::string_view text);

namespace model {
void SetShellReady(bool ready);
}

}  // namespace platform
