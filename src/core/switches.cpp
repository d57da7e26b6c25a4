#include "core/switches.h"

#include "core/util/debug_log.h"
#include "core/util/fresh_start.h"
#include "core/util/settings.h"

namespace vantor {

Milliseconds g_dwTimeoutCmdInit;
Milliseconds g_dwTimeoutCmdNoOp;
Milliseconds g_dwTimeoutCmdOnline;
Milliseconds g_dwTimeoutAPIDefault;
Milliseconds g_dwTimeoutDTRDrop;
Milliseconds g_dwTimeoutWaitForInit;

Switches g_switches;
std::atomic<bool> g_fColdBoot = false;
const StartsAfresh kFreshStart(g_dwTimeoutCmdInit, g_dwTimeoutCmdNoOp, g_dwTimeoutCmdOnline, g_dwTimeoutAPIDefault,
                               g_dwTimeoutDTRDrop, g_dwTimeoutWaitForInit, g_switches, g_fColdBoot);

namespace {

struct TimeoutRow {
    std::string_view name;
    Milliseconds* timeout;
    Milliseconds builtIn;
};

constexpr TimeoutRow kTimeouts[] = {
    {"TimeoutCmdInit", &g_dwTimeoutCmdInit, 20s},     {"TimeoutCmdNoOp", &g_dwTimeoutCmdNoOp, 10s},
    {"TimeoutCmdOnline", &g_dwTimeoutCmdOnline, 10s}, {"TimeoutAPIDefault", &g_dwTimeoutAPIDefault, 10s},
    {"TimeoutDTRDrop", &g_dwTimeoutDTRDrop, 5s},      {"TimeoutWaitForInit", &g_dwTimeoutWaitForInit, 20s},
};

enum Rule { OnlyOne, NonZero, AsRead };

struct SwitchRow {
    std::string_view key;
    std::string_view name;
    Switch Switches::*value;
    Rule rule;
    std::string_view logWhenOn = {};
};

#define NAMED(name) #name, &Switches::name

constexpr SwitchRow kEarlySwitches[] = {
    {Key::PhoneExtendFunction, NAMED(CellBroadCastMessageRoute), OnlyOne},
    {Key::Driver, NAMED(DisableFakeCPIN), NonZero},
    {Key::Driver, NAMED(DisableNewNITZ), AsRead},
    {Key::Driver, NAMED(EnableQuiverProcess), OnlyOne},
    {Key::Driver, NAMED(EnableDTMFSupport), OnlyOne},
    {Key::Driver, NAMED(EnableSmsServiceGSM), OnlyOne},
    {Key::Driver, NAMED(EnableSmsServiceGPRSPreferred), OnlyOne},
    {Key::Driver, NAMED(ShowRoamingMessage), AsRead},
    {Key::PushToTalk, NAMED(PTTActivate), NonZero},
    {Key::Driver, NAMED(EnableRestartSkipSearchingFunction), AsRead},
};

constexpr SwitchRow kFeatureSwitches[] = {
    {Key::Driver, NAMED(DisableALSSupport), NonZero},
    {Key::Driver, NAMED(EnablePPCLine2VMN), NonZero},
    {Key::Driver, NAMED(EnableGetVmailFromRegistry), NonZero, "StartInit: EnableGetVmailFromRegistry is on."},
    {Key::Driver, NAMED(EnableTavroCallFirewall), NonZero, "StartInit: EnableTavroCallFirewall is on."},
    {Key::Driver, NAMED(EnableQueryCFUStatus), NonZero, "StartInit: EnableQueryCFUStatus is on."},
    {Key::Driver, NAMED(CBCWOfNoVT), OnlyOne,
     "StartInit: Enable classes filter for VT in Call Barring and Call Waiting."},
    {Key::Driver, NAMED(EnableOverrideVmailAlphaIdFromSIM), NonZero},
    {Key::Driver, NAMED(AlwaysLACCID), NonZero},
    {Key::Driver, NAMED(EnableChangeSettingOnTheFly), NonZero},
};

constexpr SwitchRow kOnTheFlySwitches[] = {
    {Key::Driver, NAMED(EnableChangeSettingOnTheFly_FakePIN), NonZero},
};

constexpr SwitchRow kPhoneSwitches[] = {
    {Key::Driver, NAMED(EnableMuteWhileDTMF), OnlyOne},
    {Key::Driver, NAMED(EnableFastDormancy), OnlyOne},
    {Key::Driver, NAMED(EnableDeactivatePDP), OnlyOne},
    {Key::Driver, NAMED(EnableKWBDECallBarring), OnlyOne},
    {Key::Driver, NAMED(EnablePelmnixCallBarring), OnlyOne, "RIL_Init: Pelmnix CB workaround is enabled."},
    {Key::Driver, NAMED(EnablePelmDECallBarring), OnlyOne},
    {Key::Driver, NAMED(EnableCindervaleCBWorkaround), OnlyOne},
    {Key::Driver, NAMED(EnableRecordCFUState), OnlyOne},
    {Key::Driver, NAMED(EnableEDGEIconFix), OnlyOne},
    {Key::Driver, NAMED(EnableTavroWapPush), OnlyOne},
    {Key::Driver, NAMED(DisableAutoPickupAtSilentMode), OnlyOne},
    {Key::PhoneSetting, NAMED(CFForPelmarco), AsRead},
    {Key::PhoneSetting, NAMED(EnablePelmarcVMIRouter), AsRead},
    {Key::Driver, NAMED(HKSIMWorkaround), NonZero},
    {Key::Cellular, NAMED(DeactPDPTimeout), AsRead},
    {Key::Driver, NAMED(DeactPDPwithOrder), AsRead},
    {Key::PhoneSetting, NAMED(TrustTimeZoneField), AsRead},
};

#undef NAMED

void Read(std::span<const SwitchRow> rows) {
    const Switches builtIn{};
    for (const SwitchRow& row : rows) {
        DWORD value = GetRegistryDWORD(row.key, row.name).value_or(builtIn.*row.value);
        if (row.rule != AsRead) value = row.rule == OnlyOne ? value == 1 : value != 0;
        g_switches.*row.value = value;
        if (value && !row.logWhenOn.empty()) DebugPrint("%s", row.logWhenOn);
    }
}

}  // namespace

void ReadSettingsBeforeThreads() {
    for (const auto& [name, timeout, builtIn] : kTimeouts) {
        *timeout = Milliseconds{GetRegistryDWORD(Key::Platform, name).value_or(builtIn.count())};
    }
    Read(kEarlySwitches);
}

void ReadFeatureSwitches() {
    Read(kFeatureSwitches);
    if (g_switches.EnableChangeSettingOnTheFly) Read(kOnTheFlySwitches);
}

void ReadPhoneSwitches() {
    Read(kPhoneSwitches);
}

}  // namespace vantor
