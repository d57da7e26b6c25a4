/*
 * Derives ticks and calendar time from the scheduler's simulated time when there is one, and
 * otherwise from the machine's clocks. System time is machine time plus an adjustment, and local
 * time adds the UTC offset to that. Setting the clock changes only the adjustment, so tick counts
 * never jump with it.
 */
#include "platform/clock.h"

#include "platform/model.h"
#include "platform/scheduler.h"

namespace platform {
namespace {

using namespace std::chrono;

struct Calendar {
    milliseconds adjustment{0};
    minutes utcOffset{0};
};

ModelState<Calendar> g_calendar;

// Simulated time counts from noon on 1 January 2020, so 90 simulated seconds give 12:01:30.
TimePoint MachineTime() {
    constexpr TimePoint kSimulationStart = sys_days{2020y / January / 1} + 12h;
    const auto simulated = scheduler::SimulatedTime();
    return simulated ? kSimulationStart + *simulated : floor<milliseconds>(system_clock::now());
}

}  // namespace

std::uint32_t TickCount() {
    constexpr milliseconds kSimulatedUptime = 1h;
    const auto simulated = scheduler::SimulatedTime();
    const auto uptime =
        simulated ? kSimulatedUptime + *simulated : floor<milliseconds>(steady_clock::now().time_since_epoch());
    // Keeps the low 32 bits: an uptime of 4294967297 ms becomes tick 1.
    return static_cast<std::uint32_t>(uptime.count());
}

DateTime ToDateTime(TimePoint time) {
    // Rounds towards the past, so even 1 ms before 1970 splits into 31 December 1969 and
    // 23:59:59.999, not a negative time of day.
    const auto midnight = floor<days>(time);
    const year_month_day date{midnight};
    const hh_mm_ss clock{time - midnight};
    const auto word = [](auto value) { return static_cast<std::uint16_t>(value); };
    return {word(int{date.year()}),        word(unsigned{date.month()}),    word(weekday{midnight}.c_encoding()),
            word(unsigned{date.day()}),    word(clock.hours().count()),     word(clock.minutes().count()),
            word(clock.seconds().count()), word(clock.subseconds().count())};
}

// dayOfWeek is ignored; the date alone decides.
TimePoint ToTimePoint(const DateTime& time) {
    const sys_days date{year{time.year} / month{time.month} / day{time.day}};
    return date + hours{time.hour} + minutes{time.minute} + seconds{time.second} + milliseconds{time.millisecond};
}

DateTime SystemTime() {
    return ToDateTime(MachineTime() + g_calendar.Lock()->adjustment);
}

DateTime LocalTime() {
    // One lock covers both fields, so that an adjustment and an offset are read together.
    const auto calendar = g_calendar.Lock();
    return ToDateTime(MachineTime() + calendar->adjustment + calendar->utcOffset);
}

void SetSystemTime(const DateTime& utc) {
    g_calendar.Lock()->adjustment = ToTimePoint(utc) - MachineTime();
}

void SetUtcOffset(minutes localMinusUtc) {
    g_calendar.Lock()->utcOffset = localMinusUtc;
}

}  // namespace platform
