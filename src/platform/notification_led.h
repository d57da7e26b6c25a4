// The phone's notification LEDs. The vibration motor is driven as one of them.
#pragma once

namespace platform {

// Becomes a journal line of the form "LED 1 on".
void SwitchNotificationLed(unsigned number, bool on);

}  // namespace platform
