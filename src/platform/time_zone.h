// The phone's time zone, and setting its clock from a source that may be wrong.
#pragma once

#include <optional>

#include "platform/clock.h"

namespace platform {

// Biases are in minutes: UTC is local time plus the bias. In the two dates, `day` is the week of the month; 5 is the
// last.
struct TimeZone {
    std::int32_t bias = 0;
    DateTime standardDate{};
    DateTime daylightDate{};
    std::int32_t daylightBias = 0;
};

TimeZone CurrentTimeZone();
// False for a bias of more than a day.
[[nodiscard]] bool SetTimeZone(const TimeZone& zone);
void SetDaylightTime(bool inEffect);

bool IsValid(const DateTime& time);

// False, and the clock is left alone, for a time that does not exist.
[[nodiscard]] bool TrySetSystemTime(const DateTime& utc);
[[nodiscard]] bool TrySetLocalTime(const DateTime& local);

// The kernel's second clock (its control 0x01013D3C), which runs on whatever is done to the first and to the zone.
[[nodiscard]] bool SetKernelNetworkTime(const DateTime& utc);
std::optional<DateTime> KernelNetworkTime();

}  // namespace platform
