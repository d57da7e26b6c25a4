#include "services/network/operator_names.h"

#include "core/util/format.h"
#include "core/util/settings.h"
#include "radio/registration.h"
#include "services/network/display_rule.h"
#include "services/network/eons.h"
#include "services/network/names_record.h"
#include "services/network/operator_table.h"
#include "services/sim/home_network.h"
#include "services/sim/service_table.h"

namespace vantor {
namespace {

using Names = OperatorNamesRecord;

// The display condition of EF SPN (3GPP TS 31.102 clause 4.2.12).
constexpr DWORD kShowNetworkAtHome = 0x1;
constexpr DWORD kHideProviderElsewhere = 0x2;

// What the display rule goes by.
struct Situation {
    [[nodiscard]] bool SimHas(DWORD service) const { return HasAll(simSupport, service); }

    DisplayRule rule = CurrentDisplayRule();
    SimNameStrings sim = g_eons.Strings();
    DWORD simSupport = SIMSupportFlag;
    RegStatus status = g_dwRegStatus;
    bool atHome = status == RegStatus::Home;
    bool roaming = status == RegStatus::Roaming;
    bool inProviderList = false;
};

bool HasNumeric(const Names& names) {
    return HasAll(names.params, Names::kNumeric);
}

std::optional<std::string> NameFromRegistry(const Names& names) {
    return RegistryNameToFit(kOperatorNamesKey, names.numeric, sizeof names.longName);
}

bool IsAbroad(const Names& names) {
    constexpr std::size_t kMccDigits = 3;
    return std::string_view(names.numeric).substr(0, kMccDigits) != g_szIMSIFirstSix.Load().substr(0, kMccDigits);
}

bool ShowsNetworkName(const Situation& now, const Names& names) {
    const bool hasProvider = now.SimHas(SimSupport::SPN);
    const bool providerSuffices = hasProvider && !HasAll(now.sim.SPNDisplayCondition, kShowNetworkAtHome);
    switch (now.rule.network) {
        case DisplayRule::Network::Always: return true;
        case DisplayRule::Network::UnlessProviderAtHome: return !(hasProvider && now.atHome);
        case DisplayRule::Network::AsSimSaysOrAbroad:
            if (now.roaming && HasNumeric(names)) return IsAbroad(names) || !providerSuffices;
            break;
        case DisplayRule::Network::AsSimSays: break;
    }
    return !(providerSuffices && (now.atHome || now.inProviderList));
}

bool ShowsProviderName(const Situation& now) {
    if (!now.SimHas(SimSupport::SPN) || now.rule.provider == DisplayRule::Provider::Never) return false;
    if (now.roaming && now.rule.provider == DisplayRule::Provider::NotWhileRoaming) return false;
    const bool simWantsIt = now.atHome || now.inProviderList ||
                            (now.roaming && !HasAll(now.sim.SPNDisplayCondition, kHideProviderElsewhere));
    return simWantsIt && !GetRegistryBOOL(Key::PhoneSetting, "SPNUseDialCanvas");
}

bool NameFromSimLists(Names& names, DWORD lac) {
    const DWORD plmn = NetworkCodeOf(names.numeric);
    const auto found = lac == kAnyLac ? g_eons.GetNameForPLMN(plmn) : g_eons.GetNameForPLMNAndLAC(plmn, lac);
    if (!found) return false;
    if (HasAll(found->params, Names::kLongName)) SetLongName(names, found->longName);
    if (HasAll(found->params, Names::kShortName)) SetShortName(names, found->shortName);
    return true;
}

void NameFromPhone(Names& names) {
    constexpr std::size_t kShortestCode = 5;
    if (const auto name = NameFromRegistry(names); name && !name->empty()) {
        SetLongName(names, *name);
    } else if (!LookUpInOperatorTable(names)) {
        std::string code = names.numeric;
        if (code.size() < kShortestCode) code.insert(0, kShortestCode - code.size(), '0');
        SetLongName(names, code);
        SetCountry(names, kNoCountry);
    }
}

void FillNetworkName(const Situation& now, Names& names, DWORD lac) {
    if (HasNumeric(names) && NameFromSimLists(names, lac)) return;
    if (now.atHome && now.rule.usesHomeName && now.SimHas(SimSupport::HomeOperatorName)) {
        SetLongName(names, now.sim.homeOperatorName);
    } else if (now.atHome && now.rule.usesCphsName && now.SimHas(SimSupport::CphsOperatorName)) {
        SetLongName(names, now.sim.cphsOperatorName);
    } else if (HasNumeric(names)) {
        NameFromPhone(names);
    }
}

void RemoveLineBreaks(Names& names) {
    if (!HasAll(names.params, Names::kLongName)) return;
    std::string name = names.longName;
    std::erase_if(name, [](char c) { return IsOneOf(c, '\r', '\n'); });
    SetLongName(names, name);
}

}  // namespace

void FillOperatorLongName(Names& names) {
    if (!HasNumeric(names)) return;
    if (const auto name = NameFromRegistry(names)) {
        SetLongName(names, *name);
    } else if (!LookUpInOperatorTable(names) && !HasAll(names.params, Names::kLongName)) {
        SetLongName(names, names.numeric);
        SetCountry(names, kNoCountry);
    }
}

void GetLongOperatorNameEx(Names& names, DWORD lac) {
    const Situation now{.inProviderList = HasNumeric(names) && g_eons.IsPLMNInSPDI(NetworkCodeOf(names.numeric))};
    const bool showsNetwork = ShowsNetworkName(now, names);
    if (showsNetwork) FillNetworkName(now, names, lac);

    if (ShowsProviderName(now)) {
        if (showsNetwork && HasAll(names.params, Names::kLongName)) {
            SetLongName(names, Format("%s %s", names.longName, now.sim.serviceProviderName));
        } else {
            SetLongName(names, now.sim.serviceProviderName);
            SetCountry(names, kNoCountry);
        }
    }
    RemoveLineBreaks(names);
}

}  // namespace vantor
