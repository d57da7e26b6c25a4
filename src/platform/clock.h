// The tick count and the phone's calendar clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

using Milliseconds = std::chrono::duration<std::uint32_t, std::milli>;
inline constexpr Milliseconds kForever = Milliseconds::max();

// Milliseconds since the phone started. Wraps after 49 days, so compare ticks only through ElapsedSince.
std::uint32_t TickCount();

inline Milliseconds ElapsedSince(std::uint32_t tick) {
    return Milliseconds{TickCount() - tick};
}

// One time-out shared by several waits.
class Deadline {
public:
    explicit Deadline(Milliseconds timeout) : m_timeout(timeout) {}

    [[nodiscard]] Milliseconds Remaining() const {
        return m_timeout == kForever ? kForever : m_timeout - std::min(m_timeout, ElapsedSince(m_start));
    }
    [[nodiscard]] bool Expired() const { return Remaining().count() == 0; }

private:
    std::uint32_t m_start = TickCount();
    Milliseconds m_timeout;
};

struct DateTime {
    std::uint16_t year;
    std::uint16_t month;
    std::uint16_t dayOfWeek;  // 0 is Sunday
    std::uint16_t day;
    std::uint16_t hour;
    std::uint16_t minute;
    std::uint16_t second;
    std::uint16_t millisecond;

    bool operator==(const DateTime&) const = default;
};

using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

DateTime ToDateTime(TimePoint time);
TimePoint ToTimePoint(const DateTime& time);

DateTime SystemTime();  // UTC
DateTime LocalTime();

// The phone's clock is an offset from the machine's, which is never set.
void SetSystemTime(const DateTime& utc);
void SetUtcOffset(std::chrono::minutes localMinusUtc);

}  // namespace platform
