#include "radio/time/zone_update.h"

#include "core/util/debug_log.h"
#include "core/util/settings.h"
#include "platform/registry.h"
#include "platform/time_zone.h"

namespace vantor {
namespace {

using platform::DateTime;
using platform::TimeZone;
using std::chrono::hours;
using std::chrono::minutes;

constexpr std::string_view kCustomKey = R"(HKEY_LOCAL_MACHINE\Drivers\BuiltIn\RIL\NITZCUSTOMIZE)";
constexpr std::string_view kClockKey = R"(HKEY_LOCAL_MACHINE\Software\Microsoft\Clock)";
constexpr std::string_view kTimeKey = R"(HKEY_LOCAL_MACHINE\Time)";

constexpr LONG kMinutesPerHour = 60;
constexpr LONG kBiasNineAndAHalfEast = -570;
constexpr LONG kBiasTenEast = -600;

DateTime SundayAtTwo(WORD month, WORD week) {
    return {.month = month, .day = week, .hour = 2};
}

// Whatever the country, the changes follow the North American rule, which was altered in 2007.
TimeZone ZoneOf(const DateTime& utc, DWORD daylightHours, LONG bias) {
    constexpr WORD kLastWeek = 5;
    const bool newRule = utc.year >= 2007;
    const LONG saving = static_cast<LONG>(daylightHours) * kMinutesPerHour;
    return {.bias = bias + saving,
            .standardDate = newRule ? SundayAtTwo(11, 1) : SundayAtTwo(10, kLastWeek),
            .daylightDate = newRule ? SundayAtTwo(3, 2) : SundayAtTwo(4, 1),
            .daylightBias = -saving};
}

bool CustomValueIs(std::string_view name, LONG value) {
    return GetRegistryDWORD(kCustomKey, name) == static_cast<DWORD>(value);
}

bool CopyCustomValue(std::string_view name, std::string_view suffix, std::size_t maxSize, std::string_view toKey) {
    const auto value = platform::registry::Query(kCustomKey, std::string(name).append(suffix));
    const Bytes bytes = value ? platform::registry::StoredBytes(*value) : Bytes();
    if (!value || bytes.size() > maxSize) return false;
    SetRegistryBinary(toKey, name, bytes);
    return true;
}

// Puts the operator's own description of the zone in the platform's place.
bool InstallCustomZone(std::string_view suffix) {
    constexpr std::size_t kMaxZoneSize = 256;
    constexpr std::size_t kMaxAppInfoSize = 64;
    if (const auto daylight = GetRegistryDWORD(kCustomKey, "HomeDST"))
        SetRegistryDWORD(kClockKey, "HomeDST", *daylight);
    return CopyCustomValue("TimeZoneInformation", suffix, kMaxZoneSize, kTimeKey) &&
           CopyCustomValue("AppInfo", suffix, kMaxAppInfoSize, kClockKey);
}

bool SetLocalTime(const DateTime& utc, minutes ahead) {
    return platform::IsValid(utc) &&
           platform::TrySetLocalTime(platform::ToDateTime(platform::ToTimePoint(utc) + ahead));
}

void LogClockRefused() {
    DebugPrint("ParseNITZNotification: SetLocalTime() failed.");
}

// False when none of the operator's rules is about this zone.
bool ApplyOperatorRules(const DateTime& utc, const TimeZone& zone) {
    if (!GetRegistryBOOL(kCustomKey, "Enable")) return false;
    if (CustomValueIs("IfBias", zone.bias) && CustomValueIs("IfDaylightBias", zone.daylightBias)) {
        if (InstallCustomZone("") && !SetLocalTime(utc, hours{-zone.bias / kMinutesPerHour})) LogClockRefused();
        return true;
    }
    if (!CustomValueIs("IfBias", zone.bias) && !CustomValueIs("IfBias95", zone.bias) &&
        !CustomValueIs("IfBias10", zone.bias))
        return false;

    const bool halfHour = zone.bias == kBiasNineAndAHalfEast;
    const minutes ahead = hours{-(zone.bias + zone.daylightBias) / kMinutesPerHour} + (halfHour ? 30min : 0min);
    if (InstallCustomZone(halfHour ? "95" : zone.bias == kBiasTenEast ? "10" : "") && !SetLocalTime(utc, ahead)) {
        DebugPrint("<RIL_NITZ>SetLocalTime WR ()fail!!!, Y:%d/M:%d/D:%d, H:%dM:%d", utc.year, utc.month, utc.day,
                   utc.hour, utc.minute);
    }
    return true;
}

bool NeedsZoneChange(const TimeZone& zone) {
    if (GetRegistryDWORD(Key::Driver, "ForceToSetTimezone") == 1U) {
        SetRegistryDWORD(Key::Driver, "ForceToSetTimezone", 0);
        return true;
    }
    const TimeZone current = platform::CurrentTimeZone();
    return current.bias != zone.bias ||
           (current.daylightDate.month == 0 ? 0 : current.daylightBias) != zone.daylightBias;
}

}  // namespace

// A zone or a time that the platform refuses leaves the old one in place.
void UpdateTimeZone(const DateTime& utc, DWORD daylightHours, LONG bias) {
    const TimeZone zone = ZoneOf(utc, daylightHours, bias);
    platform::SetDaylightTime(daylightHours != 0);
    if (ApplyOperatorRules(utc, zone)) return;

    if (!NeedsZoneChange(zone)) {
        DebugPrint("SetTimeZoneInformation() skip");
    } else if (!platform::SetTimeZone(zone)) {
        return;
    }
    if (!platform::TrySetSystemTime(utc)) LogClockRefused();
}

}  // namespace vantor
