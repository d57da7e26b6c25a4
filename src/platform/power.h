// The power manager.
#pragma once

namespace platform {

// Sends the policy notification that switches the device on: the journal line "notification 6, 0".
void SwitchDeviceOn();

}  // namespace platform
