// The SIM toolkit, from the SIM to its client. The SIM starts talking long before that client is there.
#pragma once

#include "core/response.h"

namespace vantor {

// For Notify::ToolkitCommand and Notify::ToolkitEvent.
bool ParseSimToolkitNotification(CResponse& report, Cursor& line, Notify code);
// The SIM wants to set a call up.
bool ParseSimToolkitAlert(CResponse& report, Cursor& line);
// The SIM says that one of its files was changed over the air.
bool ParseSimFileUpdate(CResponse& report, Cursor& line);

void OnToolkitClientReady();

// A route rule: the commands that had to wait are broadcast, once the client is ready and the radio on.
void ReleaseHeldToolkitCommands();

}  // namespace vantor
