#include "services/network/display_rule.h"

#include "core/util/settings.h"
#include "core/util/value_map.h"

namespace vantor {
namespace {

using Network = DisplayRule::Network;
using Provider = DisplayRule::Provider;

// Any other number leaves everything to the SIM.
constexpr Mapping<DWORD, DisplayRule> kRules[] = {
    {0, {.usesHomeName = true}},
    {1, {.usesHomeName = true, .usesCphsName = true}},
    {2, {.network = Network::AsSimSaysOrAbroad, .usesCphsName = true}},
    {4, {.usesCphsName = true, .pollsRoamingAsHome = true}},
    {5, {.network = Network::Always, .provider = Provider::Never, .namesBearerWhileRoaming = true}},
    {7, {.provider = Provider::Never}},
    {8, {.network = Network::UnlessProviderAtHome, .provider = Provider::NotWhileRoaming}},
    {9, {.network = Network::Always, .provider = Provider::Never}},
    {10, {.usesHomeName = true, .forgetsNamesAtRadioOff = true}},
    {11,
     {.network = Network::UnlessProviderAtHome, .provider = Provider::NotWhileRoaming, .forgetsNamesAtRadioOff = true}},
};

}  // namespace

DisplayRule CurrentDisplayRule() {
    return ToClient(kRules, GetRegistryDWORD(Key::PhoneSetting, "ONSDisplayRule").value_or(0)).value_or(DisplayRule{});
}

}  // namespace vantor
