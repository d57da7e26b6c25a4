#include "services/messaging/pdu_time.h"

#include "core/switches.h"
#include "platform/clock.h"
#include "platform/time_zone.h"

namespace vantor {
namespace {

constexpr DWORD kMinutesPerHour = 60;
constexpr DWORD kMinutesPerDay = 24 * kMinutesPerHour;
constexpr DWORD kMinutesPerWeek = 7 * kMinutesPerDay;

// An octet up to `last` stands for (octet - zero) * step minutes.
struct ValidityScale {
    int last;
    int zero;
    DWORD step;

    [[nodiscard]] constexpr DWORD Minutes(int octet) const { return (octet - zero) * step; }
};

constexpr ValidityScale kValidityScales[] = {
    {143, -1, 5}, {167, 119, 30}, {196, 166, kMinutesPerDay}, {255, 192, kMinutesPerWeek}};

// Two decimal digits, the tens in the low nibble.
WORD FromSwappedBcd(BYTE octet) {
    return (octet & 0xF) * 10 + (octet >> 4);
}

BYTE ToSwappedBcd(WORD value) {
    return static_cast<BYTE>(value % 10 << 4 | value / 10 % 10);
}

bool IsSwappedBcd(BYTE octet) {
    constexpr int kLastDigit = 9;
    return (octet & 0xF) <= kLastDigit && octet >> 4 <= kLastDigit;
}

struct TimeStamp {
    BYTE year, month, day, hour, minute, second, zone;
};

// Nothing when the digits name no real time: a digit above 9, month 0, 30 February. The zone is apart.
std::optional<platform::DateTime> LocalTimeOf(const TimeStamp& stamp) {
    constexpr WORD kLastYearOfThisCentury = 90;
    const BYTE digits[] = {stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second};
    if (!std::ranges::all_of(digits, IsSwappedBcd)) return std::nullopt;

    const WORD year = FromSwappedBcd(stamp.year);
    const platform::DateTime local{.year = static_cast<WORD>(year + (year <= kLastYearOfThisCentury ? 2000 : 1900)),
                                   .month = FromSwappedBcd(stamp.month),
                                   .day = FromSwappedBcd(stamp.day),
                                   .hour = FromSwappedBcd(stamp.hour),
                                   .minute = FromSwappedBcd(stamp.minute),
                                   .second = FromSwappedBcd(stamp.second)};
    return platform::IsValid(local) ? std::optional{local} : std::nullopt;
}

std::chrono::minutes PhoneBias() {
    using namespace platform;
    return std::chrono::round<std::chrono::minutes>(ToTimePoint(SystemTime()) - ToTimePoint(LocalTime()));
}

// What to add to the stamp to get UTC, or nothing for a zone that no place keeps. Some service centres fill the zone in
// wrongly, and a phone may be told to go by its own.
std::optional<std::chrono::minutes> ZoneBias(BYTE zone) {
    // The sign is the top bit of the tens, which come first (3GPP TS 23.040 clause 9.2.3.11).
    constexpr BYTE kWestOfUtc = 0x08;
    constexpr WORD kMaxQuarters = 14 * 4;
    if (!g_switches.TrustTimeZoneField) return PhoneBias();
    const BYTE quarters = zone & ~kWestOfUtc;
    if (!IsSwappedBcd(quarters) || FromSwappedBcd(quarters) > kMaxQuarters) return std::nullopt;
    const auto offset = FromSwappedBcd(quarters) * 15min;
    return zone & kWestOfUtc ? offset : -offset;
}

bool DecodeRelativeValidity(ByteReader& pdu, CalendarTime& duration) {
    BYTE octet = 0;
    if (!pdu.Read(octet)) return false;
    const DWORD minutes =
        std::ranges::find_if(kValidityScales, [&](const auto& scale) { return octet <= scale.last; })->Minutes(octet);
    duration.day = minutes / kMinutesPerDay;
    duration.hour = minutes % kMinutesPerDay / kMinutesPerHour;
    duration.minute = minutes % kMinutesPerHour;
    return true;
}

// A value that is reserved, or does not lie within the field, leaves the duration empty.
void DecodeEnhancedValidity(ByteReader field, CalendarTime& duration) {
    enum Form { kRelative = 1, kSeconds, kClock };
    constexpr BYTE kFormMask = 0x07;

    BYTE indicator = 0;
    if (!field.Read(indicator)) return;
    SkipIndicatorExtensions(field, indicator);
    switch (indicator & kFormMask) {
        case kRelative: std::ignore = DecodeRelativeValidity(field, duration); break;
        case kSeconds:
            if (BYTE seconds = 0; field.Read(seconds)) duration.second = seconds;
            break;
        case kClock:
            if (std::array<BYTE, 3> clock{}; field.Read(clock)) {
                duration = {.hour = FromSwappedBcd(clock[0]),
                            .minute = FromSwappedBcd(clock[1]),
                            .second = FromSwappedBcd(clock[2])};
            }
            break;
        default: break;
    }
}

}  // namespace

bool DecodeTimeStamp(ByteReader& pdu, std::optional<CalendarTime>& time) {
    TimeStamp stamp{};
    if (!pdu.Read(stamp)) return false;
    time.reset();
    const auto local = LocalTimeOf(stamp);
    const auto bias = local ? ZoneBias(stamp.zone) : std::nullopt;
    if (!bias) return true;

    const platform::DateTime utc = platform::ToDateTime(platform::ToTimePoint(*local) + *bias);
    time = CalendarTime{.year = utc.year,
                        .month = utc.month,
                        .day = utc.day,
                        .hour = utc.hour,
                        .minute = utc.minute,
                        .second = utc.second};
    return true;
}

void EncodeTimeStamp(PduWriter& pdu, const CalendarTime& time) {
    constexpr BYTE kUtc = 0;
    for (const WORD field : {time.year, time.month, time.day, time.hour, time.minute, time.second}) {
        pdu.Put(ToSwappedBcd(field));
    }
    pdu.Put(kUtc);
}

bool DecodeValidity(ByteReader& pdu, ValidityFormat format, std::optional<CalendarTime>& validity) {
    constexpr std::size_t kEnhancedLength = 7;
    if (format == ValidityFormat::Absolute) return DecodeTimeStamp(pdu, validity);
    CalendarTime& duration = validity.emplace();
    switch (format) {
        case ValidityFormat::Relative: return DecodeRelativeValidity(pdu, duration);
        case ValidityFormat::Enhanced:
            DecodeEnhancedValidity(pdu.First(kEnhancedLength), duration);
            return pdu.Skip(kEnhancedLength);
        default: return true;
    }
}

void EncodeRelativeValidity(PduWriter& pdu, const CalendarTime& duration) {
    const DWORD minutes = duration.minute + duration.hour * kMinutesPerHour + duration.day * kMinutesPerDay;
    for (const ValidityScale& scale : kValidityScales) {
        if (minutes > scale.Minutes(scale.last)) continue;
        const DWORD steps = (std::max<DWORD>(minutes, 1) + scale.step - 1) / scale.step;
        pdu.Put(static_cast<int>(steps) + scale.zero);
        return;
    }
    pdu.Put(0xFF);
}

}  // namespace vantor
