#include "platform/time_zone.h"

#include <cstdlib>

#include "platform/model.h"

namespace platform {
namespace {

using namespace std::chrono;

struct State {
    TimeZone zone;
    bool daylight = false;
    std::optional<TimePoint> networkTime;
    std::uint32_t networkTimeTick = 0;

    [[nodiscard]] minutes Bias() const { return minutes{zone.bias + (daylight ? zone.daylightBias : 0)}; }
};

ModelState<State> g_state;

}  // namespace

TimeZone CurrentTimeZone() {
    return g_state.Lock()->zone;
}

bool SetTimeZone(const TimeZone& zone) {
    constexpr std::int64_t kLargestBias = minutes{24h}.count();
    if (std::abs(std::int64_t{zone.bias}) > kLargestBias || std::abs(std::int64_t{zone.daylightBias}) > kLargestBias)
        return false;
    const auto state = g_state.Lock();
    state->zone = zone;
    SetUtcOffset(-state->Bias());
    return true;
}

void SetDaylightTime(bool inEffect) {
    const auto state = g_state.Lock();
    state->daylight = inEffect;
    SetUtcOffset(-state->Bias());
}

bool IsValid(const DateTime& time) {
    if (time.year > 9999 || time.month > 12 || time.day > 31) return false;
    return (year{time.year} / month{time.month} / day{time.day}).ok() && time.hour < 24 && time.minute < 60 &&
           time.second < 60;
}

bool TrySetSystemTime(const DateTime& utc) {
    if (IsValid(utc)) SetSystemTime(utc);
    return IsValid(utc);
}

bool TrySetLocalTime(const DateTime& local) {
    return IsValid(local) && TrySetSystemTime(ToDateTime(ToTimePoint(local) + g_state.Lock()->Bias()));
}

bool SetKernelNetworkTime(const DateTime& utc) {
    if (!IsValid(utc)) return false;
    const auto state = g_state.Lock();
    state->networkTime = ToTimePoint(utc);
    state->networkTimeTick = TickCount();
    return true;
}

std::optional<DateTime> KernelNetworkTime() {
    const auto state = g_state.Lock();
    if (!state->networkTime) return std::nullopt;
    return ToDateTime(*state->networkTime + ElapsedSince(state->networkTimeTick));
}

}  // namespace platform
