#include "services/network/name_decorations.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "radio/init_strings.h"
#include "radio/registration.h"
#include "services/network/display_rule.h"
#include "services/network/names_record.h"

namespace vantor {
namespace {

using Names = OperatorNamesRecord;

struct LongNamePrefix {
    bool enabledAtStart = false;
    std::optional<std::string> text;
};

Guarded<LongNamePrefix> g_longNamePrefix;

struct PreRoamingNetwork {
    DWORD numeric = 0;
    bool isMember = false;
    std::string name;
};

// The last network that was looked up. It belongs to the command thread.
std::optional<PreRoamingNetwork> g_preRoaming;
const StartsAfresh kFreshStart(g_longNamePrefix, g_preRoaming);

bool IsPrefixSwitchOn() {
    return GetRegistryBOOL(Key::PhoneSetting, "Enable3GLongNamePrefix");
}

std::optional<std::string> TechnologyPrefix(NetworkType type) {
    const bool onlyWhileRoaming = CurrentDisplayRule().namesBearerWhileRoaming;
    const RegStatus status = g_dwRegStatus;
    if (!IsThirdGeneration(type)) {
        if (!onlyWhileRoaming || status != RegStatus::Roaming) return std::nullopt;
        return IsRegistered(g_dwGPRSRegStatus) ? "GPRS" : "GSM";
    }
    if (onlyWhileRoaming && status == RegStatus::Home) return std::nullopt;
    const LongNamePrefix prefix = g_longNamePrefix.Load();
    const bool enabled = g_switches.EnableChangeSettingOnTheFly ? IsPrefixSwitchOn() : prefix.enabledAtStart;
    return enabled ? prefix.text : std::nullopt;
}

PreRoamingNetwork LookUpPreRoaming(DWORD numeric) {
    constexpr std::size_t kNameSize = sizeof(Names::longName);
    for (DWORD entry = 0; entry < g_dwPreRoamNetworkCount; ++entry) {
        const std::string key = Format("%s\\%d", Key::PreRoamNetwork, entry);
        const auto id = GetRegistryDWORD(key, "OperatorID");
        if (!id) break;
        if (id != numeric) continue;
        return {numeric, true, RegistryNameToFit(key, "OperatorName", kNameSize).value_or("")};
    }
    return {numeric};
}

std::string PreRoamingName(const PreRoamingNetwork& network, const std::string& usualName) {
    const std::string& name = network.name.empty() ? usualName : network.name;
    return IsOneOf(name, "", " ") ? name : name + "-Pontel";
}

}  // namespace

void ReadLongNamePrefix() {
    constexpr std::size_t kCapacity = 12;
    const auto text = GetRegistryString(Key::PhoneSetting, "LongNamePrefix", kCapacity);
    g_longNamePrefix.Store({IsPrefixSwitchOn(), text ? std::optional{WideToAnsi(*text)} : std::nullopt});
}

void AddTechnologyToName(Names& names, NetworkType type) {
    if (!HasAll(names.params, Names::kLongName) || names.longName[0] == '\0') return;
    if (const auto prefix = TechnologyPrefix(type)) SetLongName(names, Format("%s %s", *prefix, names.longName));

    const bool onVexGsm = type == NetworkType::Gsm && std::string_view(names.numeric).starts_with("45403");
    if (onVexGsm && GetRegistryDWORD(Key::PhoneSetting, "VexONSEnable") == 1U) SetLongName(names, "Vex (2G)");
}

void MarkPreRoamingNetwork(Names& names) {
    if (g_dwRegStatus != RegStatus::Roaming || g_dwPreRoamNetworkEnable != 1) return;
    if (!HasAll(names.params, Names::kNumeric)) return;
    if (!g_preRoaming || g_preRoaming->numeric != g_dwServingNumeric)
        g_preRoaming = LookUpPreRoaming(g_dwServingNumeric);
    if (!g_preRoaming->isMember) return;

    if (HasAll(names.params, Names::kShortName)) SetShortName(names, PreRoamingName(*g_preRoaming, names.shortName));
    if (HasAll(names.params, Names::kLongName)) SetLongName(names, PreRoamingName(*g_preRoaming, names.longName));
}

}  // namespace vantor
