// The time and the zone that the network sends.
#pragma once

#include "radio/reports.h"

namespace vantor {

// "+ZYTCTZV: " sets the clock and the zone; "%CTZV: " is only passed on to the clients.
bool ParseNITZNotification(CResponse& report, Cursor& line);
bool ParseNetworkTimeReport(CResponse& report, Cursor& line);

// The serving network has become known, or another one. `firstEver` means that the phone has never had one.
void FollowNetworkWithTimeZone(bool changed, bool firstEver);

// The user has switched network time on.
void ApplyLastNetworkTime();

}  // namespace vantor
