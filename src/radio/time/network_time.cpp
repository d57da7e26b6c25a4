#include "radio/time/network_time.h"

#include <limits>

#include "core/switches.h"
#include "core/util/debug_log.h"
#include "core/util/fresh_start.h"
#include "core/util/settings.h"
#include "platform/programs.h"
#include "platform/time_zone.h"
#include "radio/init_strings.h"
#include "radio/time/countries.h"
#include "radio/time/zone_update.h"
#include "services/network/serving_network.h"
#include "vantor/network.h"

namespace vantor {
namespace {

using platform::DateTime;

// By DisableNewNITZ. Any other value leaves it all to the driver.
enum ZonePolicy : DWORD { kProgramChooses = 0, kDriverChoosesForProgram = 2 };

constexpr DWORD kCentury = 2000;
constexpr LONG kMinutesPerQuarter = 15;
constexpr LONG kQuartersPerHour = 4;

struct LastReport {
    NetworkZone zone;
    LONG bias = 0;
    bool kernelHasTime = false;
};

Guarded<LastReport> g_NitzKernelTime;

// A zone was wanted before the serving network was known.
std::atomic<bool> g_fTimeZonePending = false;
const StartsAfresh kFreshStart(g_NitzKernelTime, g_fTimeZonePending);

std::optional<DWORD> ServingCountryCode() {
    const DWORD numeric = g_dwServingNumeric;
    if (numeric == 0) g_fTimeZonePending = true;
    return numeric == 0 ? std::nullopt : std::optional{SplitNumeric(numeric).country};
}

std::optional<ZoneIndex> GetTimeZoneValue() {
    const auto code = ServingCountryCode();
    const Country* country = code ? FindCountry(*code) : nullptr;
    if (code && !country) DebugPrint("GetTimeZoneValue: Table NOT Found!");
    return country ? country->ZoneFor(g_NitzKernelTime.Load().zone) : std::nullopt;
}

void StartHoravane(std::string_view commandLine) {
    platform::StartProgram("Horavane.exe", commandLine);
}

void HandZoneToProgram() {
    if (const auto zone = GetTimeZoneValue()) StartHoravane(Format("-c %d", *zone));
}

void SetClock(const DateTime& utc) {
    if (!platform::TrySetSystemTime(utc)) return DebugPrint("ParseNITZNotification: SetLocalTime() failed.");
    DebugPrint("TriggerHoravane - KernelIoControl IOCTL_DIFF_TIMEZONE_CLK: OK");
    DebugPrint("TriggerHoravane - SetSystemTime (%d/%d/%d-%d:%d:%d)", utc.year, utc.month, utc.day, utc.hour,
               utc.minute, utc.second);
}

// The clock is set once, unless the settings ask for every time. True when the program is to know of it.
bool SynchroniseClock(bool force) {
    const bool firstTime = !GetRegistryBOOL(Key::Driver, "DisableSyncTime");
    if (!force && !firstTime && GetRegistryDWORD(Key::Driver, "EnableNITZSyncTime") != 1U) return false;
    if (g_NitzKernelTime.Load().kernelHasTime) {
        if (const auto now = platform::KernelNetworkTime()) {
            SetClock(*now);
            SetRegistryDWORD(Key::Driver, "DisableSyncTime", 1);
        } else {
            DebugPrint("TriggerHoravane - KernelIoControl IOCTL_DIFF_TIMEZONE_CLK: ERROR");
        }
    }
    return force || firstTime;
}

void TriggerHoravane(bool forceTimeSync) {
    const auto code = ServingCountryCode();
    if (!code) return;
    const DWORD fake = GetRegistryDWORD(Key::Driver, "FakeMCC").value_or(0);
    const Country* country = FindCountry(fake != 0 ? fake : *code);
    if (!country) return DebugPrint("TriggerHoravane: Table NOT Found!");
    const std::vector<ZoneIndex> zones = country->Zones();
    if (zones.empty()) return;

    std::string commandLine = "-c";
    for (const ZoneIndex zone : zones) commandLine += Format(" %d", zone);
    if (const auto likely = country->HasSeveralZones() ? GetTimeZoneValue() : std::nullopt)
        commandLine += Format(" -d %d", *likely);
    if (SynchroniseClock(forceTimeSync)) commandLine += " --timesync";
    DebugPrint("TriggerHoravane: Horavane Parameter. (%s)", commandLine);
    StartHoravane(commandLine);
}

bool IsNewsToTheProgram(NetworkZone network) {
    const platform::TimeZone device = platform::CurrentTimeZone();
    const DWORD deviceDaylight = device.daylightBias != 0 && device.daylightDate.month != 0;
    return g_fColdBoot || network.standardQuarterHours != -device.bias / kMinutesPerQuarter ||
           network.daylightHours != deviceDaylight || GetRegistryDWORD(Key::Driver, "EnableNITZSyncTime") == 1U ||
           !GetRegistryBOOL(Key::Driver, "DisableSyncTime");
}

void StoreNitzTimeToKernel(const DateTime& utc, LastReport report) {
    report.kernelHasTime = platform::SetKernelNetworkTime(utc);
    DebugPrint("Set - KernelIoControl IOCTL_DIFF_TIMEZONE_CLK: %s", report.kernelHasTime ? "OK" : "ERROR");
    g_NitzKernelTime.Store(report);
}

void RestoreNitzTimeFromKernel() {
    const LastReport report = g_NitzKernelTime.Load();
    if (!report.kernelHasTime) return DebugPrint("Not yet got TZ Notification");
    const auto now = platform::KernelNetworkTime();
    if (!now) return DebugPrint("Get - KernelIoControl IOCTL_DIFF_TIMEZONE_CLK: ERROR");
    UpdateTimeZone(*now, report.zone.daylightHours, report.bias);
}

void ApplyReport(const DateTime& utc, const LastReport& report) {
    switch (g_switches.DisableNewNITZ) {
        case kProgramChooses:
            if (IsNewsToTheProgram(report.zone)) TriggerHoravane(false);
            break;
        case kDriverChoosesForProgram:
            if (g_fColdBoot || GetRegistryDWORD(Key::Driver, "EnableNITZSyncTime").value_or(1) == 1) SetClock(utc);
            HandZoneToProgram();
            break;
        default: UpdateTimeZone(utc, report.zone.daylightHours, report.bias);
    }
}

// A number that is too large must not wrap around into a time that exists.
WORD Saturated(DWORD number) {
    return static_cast<WORD>(std::min<DWORD>(number, std::numeric_limits<WORD>::max()));
}

// yy/MM/dd,hh:mm:ss, with the year as it is sent.
bool ReadDateTime(Cursor& line, DateTime& time) {
    const auto field = [&](std::string_view separator, WORD& value) {
        DWORD number = 0;
        const bool read = line.MatchPrefix(separator) && line.ReadDecimal(number);
        value = Saturated(number);
        return read;
    };
    return field("", time.year) && field("/", time.month) && field("/", time.day) && field(",", time.hour) &&
           field(":", time.minute) && field(":", time.second);
}

}  // namespace

// +ZYTCTZV: "yy/MM/dd,hh:mm:ss+zz[,daylight]", in UTC and quarter hours. The time may be missing.
bool ParseNITZNotification(CResponse& report, Cursor& line) {
    constexpr DWORD kTwoDigits = 100;
    DateTime utc{};
    if (line.MatchPrefix("\"") && ReadDateTime(line, utc)) {
        utc.year = Saturated(utc.year + kCentury);
    } else {
        utc = platform::SystemTime();
    }

    const bool west = line.MatchPrefix("-");
    DWORD quarters = 0;
    DWORD daylight = 0;
    if (!(west || line.MatchPrefix("+")) || !line.ReadDecimalBelow(kTwoDigits, quarters)) return false;
    if ((line.MatchComma() && !line.ReadDecimalBelow(kTwoDigits, daylight)) || !line.MatchPrefix("\"")) return false;

    const LONG offset = static_cast<LONG>(quarters) * (west ? -1 : 1);
    const LastReport received{.zone = {offset - kQuartersPerHour * static_cast<LONG>(daylight), daylight},
                              .bias = -kMinutesPerQuarter * offset};
    StoreNitzTimeToKernel(utc, received);
    if (g_fColdBoot || g_NITZEnable) ApplyReport(utc, received);
    report.SkipLines(1, line);
    return true;
}

bool ParseNetworkTimeReport(CResponse& report, Cursor& line) {
    constexpr DWORD kZoneFactor = 60;
    DateTime time{};
    DWORD zone = 0;
    if (!ReadDateTime(line, time)) return false;
    const bool west = line.MatchPrefix("-");
    if (!west) line.SkipOptional("+");
    if (!line.ReadDecimal(zone)) return false;
    std::ignore = line.FindAndSkip("\"");

    report.SetReport(Notify::NetworkTime,
                     NetworkTimeRecord{.zone = static_cast<LONG>(kZoneFactor * (west ? 0 - zone : zone)),
                                       .time = {.year = time.year,
                                                .month = time.month,
                                                .day = time.day,
                                                .hour = time.hour,
                                                .minute = time.minute,
                                                .second = time.second}});
    return true;
}

void FollowNetworkWithTimeZone(bool changed, bool firstEver) {
    const DWORD policy = g_switches.DisableNewNITZ;
    const bool wanted = (firstEver && policy == kProgramChooses) || (changed && g_NITZEnable);
    if (!g_fTimeZonePending.exchange(false) && !wanted) return;
    if (policy == kDriverChoosesForProgram) HandZoneToProgram();
    if (policy == kProgramChooses) TriggerHoravane(false);
}

void ApplyLastNetworkTime() {
    switch (g_switches.DisableNewNITZ) {
        case kProgramChooses: return TriggerHoravane(true);
        case kDriverChoosesForProgram: return HandZoneToProgram();
        default: return RestoreNitzTimeFromKernel();
    }
}

}  // namespace vantor
