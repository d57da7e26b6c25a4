#include "services/network/context_allowance.h"

#include "core/util/format.h"
#include "core/util/settings.h"
#include "radio/registration.h"
#include "services/data/context_limit.h"
#include "services/network/names_record.h"
#include "services/sim/home_network.h"

namespace vantor {
namespace {

constexpr DWORD kOneContext = 1;

// The setting PDPNumberForRoaming. Any other value leaves it to the visited network.
enum RoamingRule : DWORD { kAlwaysOne, kAsAtHome, kFewerOfBoth };

std::optional<DWORD> GetOperatorContextNumber(NetworkType type, DWORD numeric) {
    if (!IsKnown(type)) return std::nullopt;
    return GetRegistryDWORD(Format("%s\\OperatorContexts\\%u", Key::Oem, numeric),
                            IsThirdGeneration(type) ? "UMTSContextNumber" : "GPRSContextNumber");
}

DWORD HomeCount(NetworkType type) {
    const std::string imsi = g_szIMSIFirstSix.Load();
    for (const std::size_t digits : {5, 6}) {
        if (const auto count = GetOperatorContextNumber(type, NetworkCodeOf(imsi.substr(0, digits)))) return *count;
    }
    return kOneContext;
}

// Nothing while the phone is not registered.
std::optional<DWORD> AllowedContexts(NetworkType type, DWORD numeric) {
    const auto servingCount = [&] { return GetOperatorContextNumber(type, numeric).value_or(kOneContext); };
    const RegStatus status = g_dwRegStatus;
    if (status == RegStatus::Home) return servingCount();
    if (status != RegStatus::Roaming) return std::nullopt;
    switch (GetRegistryDWORD(Key::Driver, "PDPNumberForRoaming").value_or(kAlwaysOne)) {
        case kAlwaysOne: return kOneContext;
        case kAsAtHome: return HomeCount(type);
        case kFewerOfBoth: return std::min(HomeCount(type), servingCount());
        default: return servingCount();
    }
}

}  // namespace

void UpdateContextAllowance(NetworkType type, DWORD numeric) {
    if (!GetRegistryDWORD(Key::Cellular, "NetworkContexts")) {
        SetRegistryDWORD(Key::Cellular, "NetworkContexts", kOneContext);
    }
    if (const auto allowed = AllowedContexts(type, numeric)) {
        ApplyContextLimit(GetRegistryDWORD(Key::Cellular, "NetworkContexts").value_or(kOneContext), *allowed);
    }
}

}  // namespace vantor
