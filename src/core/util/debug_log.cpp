#include "core/util/debug_log.h"

#include <bit>

#include "platform/kernel.h"

namespace vantor {
namespace {

constexpr std::size_t kMaxLineLength = 511;
constexpr DWORD kEveryZone = 0x80000000;
constexpr DWORD kLevelsAlwaysOn = 0xC0020000;
constexpr DWORD kUnconditionalLevel = 0x10000000;

// By bit number.
constexpr std::array<std::string_view, 31> kZonePrefixes{
    "",         "[D:DISP] ", "[D:USBF] ", "[D:USBH] ",  "[D:CAM] ",  "[D:MISC] ",  "[D:I2C] ",  "[D:KEY] ",
    "[D:TP] ",  "[D:BATT] ", "[D:SPI] ",  "[K] ",       "[D:SD] ",   "[D:WLAN] ",  "[D:GSNR] ", "[D:AUD] ",
    "[D:SER] ", "[D:BT] ",   "[D:H2W] ",  "[D:TSIF] ",  "[D:CSP] ",  "[D:RIL] ",   "[D:GPS] ",  "[D:SMD] ",
    "[D:LED] ", "[D:BKL] ",  "[D:O] ",    "[D:WIMAX] ", "[D:NAND] ", "[D:OTHER] ", "[D:DEX] ",
};

platform::DebugMasks ReadDebugZoneMasks() {
    const platform::DebugMasks masks = platform::KernelDebugMasks();
    return {masks.zones | kEveryZone, masks.levels | kLevelsAlwaysOn};
}

std::string_view DebugZonePrefix(DWORD zone) {
    const std::size_t lowestBit = std::countr_zero(zone & ~DWORD{1});
    return lowestBit < kZonePrefixes.size() ? kZonePrefixes[lowestBit] : "";
}

}  // namespace

bool IsDebugZoneOn(DWORD zone, DWORD level) {
    if (!platform::journal::HasReader()) return false;
    const platform::DebugMasks masks = ReadDebugZoneMasks();
    return (masks.zones & (zone | kEveryZone)) && (level & (masks.levels | kUnconditionalLevel));
}

void WriteDebugLine(DWORD zone, std::string_view message) {
    const std::string line = std::string(DebugZonePrefix(zone)).append(message);
    platform::journal::Write(platform::journal::Kind::Debug, std::string_view(line).substr(0, kMaxLineLength));
}

}  // namespace vantor
