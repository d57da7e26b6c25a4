// Keeping a device whose screen is off from suspending while the radio has work for it.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// The device stays up for at least that long from now, a minute at most. Gives the deadline in force, as a tick.
DWORD DriverResetUnattendedModeTimer(Milliseconds duration);

// A send rule: it stays up for the reply.
void StayUpForReply();

bool IsSystemPowerOn();

}  // namespace vantor
