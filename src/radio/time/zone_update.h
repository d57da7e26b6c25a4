// The policy under which the driver sets zone and clock itself, without the time-zone program.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// `bias` is UTC minus local time in minutes, with the daylight saving in it.
void UpdateTimeZone(const platform::DateTime& utc, DWORD daylightHours, LONG bias);

}  // namespace vantor
