#include "radio/boot_state.h"

#include "core/switches.h"
#include "core/util/debug_log.h"
#include "core/util/settings.h"
#include "platform/kernel.h"
#include "platform/programs.h"

namespace vantor {

void ResetPhoneState() {
    SetRegistryDWORD(Key::PhoneState, "MultiLine Capabilities", 0);
    SetRegistryDWORD(Key::PhoneInfo, "LEDCount", 0);
    SetRegistryDWORD(Key::Mute, "MuteCount", 0);
    SetRegistryDWORD(Key::PhoneInfo, "PhoneStatus", 0);
    SetRegistryDWORD(Key::Driver, "UnlockingPhone", 0);
}

void ResetCallStatistics() {
    for (const char* count : {"NetworkDisconnectCount", "ATDFailCount", "PDPDisconnectCount"}) {
        SetRegistryDWORD(Key::PhoneInfo, count, 0);
    }
    SetRegistryString(Key::PhoneInfo, "MTCallID", u"NULL");
}

void NoteKindOfBoot() {
    g_fColdBoot = platform::ReadKernelWord(platform::KernelControl::ColdBoot) != 0;
    DebugPrint("RIL_Init: %s", g_fColdBoot ? "It's Cold boot" : "It's not Cold boot");
    if (!g_fColdBoot) return;
    const bool started = platform::StartProgram(R"(\Windows\Horavane.exe)");
    DebugPrint("RIL_Init: Horavane.exe %s.", started ? "started" : "could not be started");
}

void ApplyAfterRebootSettings() {
    if (GetRegistryBOOL(Key::Driver, "AutoNetSelAfterReboot")) SetRegistryDWORD(Key::NetworkSelection, "Option", 0);
    if (GetRegistryBOOL(Key::Driver, "TZEnabledAfterReboot")) SetRegistryDWORD(Key::Driver, "NITZEnable", 1);
}

void ReleaseVoiceMailName() {
    if (!g_switches.EnableOverrideVmailAlphaIdFromSIM) return;
    if (DeleteRegistryValue(Key::ResourceOverrides, "0")) {
        DebugPrint("StartInit: deleted Security\\ResOver\\0 value.");
    } else {
        DebugPrint("StartInit: did NOT deleted Security\\ResOver\\0 value.");
    }
}

void PrepareSettingsReload() {
    DebugPrint("RIL_Init: EnableChangeSettingOnTheFly = %u.", g_switches.EnableChangeSettingOnTheFly);
    if (!g_switches.EnableChangeSettingOnTheFly) return;
    for (const char* flag : {"NotifyConnectionSetup", "ReLoadingNVItem", "RadioResetReady"}) {
        SetRegistryDWORD(Key::Driver, flag, 0);
    }
    SetRegistryDWORD(Key::Driver, "NeedResetWhenReLoadingNVItem", 1);
}

void ResetServiceState() {
    constexpr DWORD kLineUnknown = 0xFFFFFFFF;
    SetRegistryDWORD(Key::PhoneSetting, "Last_SMS_Tick", 0);
    SetRegistryDWORD(R"(HKEY_LOCAL_MACHINE\Software\OEM\Linkvane)", "ChannelID", 0);
    SetRegistryDWORD(Key::Driver, "CurrentAddressId", kLineUnknown);
}

}  // namespace vantor
