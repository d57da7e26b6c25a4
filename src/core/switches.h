// The settings that are read once, while the driver starts. docs/settings.md says what each one does.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// Read before the first thread starts.
extern Milliseconds g_dwTimeoutCmdInit;
extern Milliseconds g_dwTimeoutCmdNoOp;
extern Milliseconds g_dwTimeoutCmdOnline;
extern Milliseconds g_dwTimeoutAPIDefault;
extern Milliseconds g_dwTimeoutDTRDrop;
extern Milliseconds g_dwTimeoutWaitForInit;

// Each is named after its registry value. Most are read when the threads run already.
// They can be copied, so that all of them can be given their built-in values again.
struct Switch : std::atomic<DWORD> {
    using std::atomic<DWORD>::atomic;
    using std::atomic<DWORD>::operator=;
    Switch() = default;
    Switch(const Switch& other) : std::atomic<DWORD>(other.load()) {}
    Switch& operator=(const Switch& other) {
        store(other.load());
        return *this;
    }
};

struct Switches {
    Switch CellBroadCastMessageRoute;
    Switch DisableFakeCPIN;
    Switch DisableNewNITZ;
    Switch EnableQuiverProcess;
    Switch EnableDTMFSupport;
    Switch EnableSmsServiceGSM;
    Switch EnableSmsServiceGPRSPreferred;
    Switch ShowRoamingMessage;
    Switch PTTActivate;
    Switch EnableRestartSkipSearchingFunction;

    Switch DisableALSSupport;
    Switch EnablePPCLine2VMN;
    Switch EnableGetVmailFromRegistry;
    Switch EnableTavroCallFirewall;
    Switch EnableQueryCFUStatus;
    Switch CBCWOfNoVT;
    Switch EnableOverrideVmailAlphaIdFromSIM;
    Switch AlwaysLACCID;
    Switch EnableChangeSettingOnTheFly;
    Switch EnableChangeSettingOnTheFly_FakePIN;

    // These keep their built-in values on a device without a wave driver.
    Switch EnableMuteWhileDTMF;
    Switch EnableFastDormancy;
    Switch EnableDeactivatePDP;
    Switch EnableKWBDECallBarring;
    Switch EnablePelmnixCallBarring;
    Switch EnablePelmDECallBarring;
    Switch EnableCindervaleCBWorkaround;
    Switch EnableRecordCFUState;
    Switch EnableEDGEIconFix;
    Switch EnableTavroWapPush;
    Switch DisableAutoPickupAtSilentMode;
    Switch CFForPelmarco;
    Switch EnablePelmarcVMIRouter;
    Switch HKSIMWorkaround;
    Switch DeactPDPTimeout = 30000;  // ms
    Switch DeactPDPwithOrder;
    Switch TrustTimeZoneField = 1;
};

extern Switches g_switches;

// Whether the phone was started from cold, as the kernel told at start-up.
extern std::atomic<bool> g_fColdBoot;

// In the order of start-up.
void ReadSettingsBeforeThreads();
void ReadFeatureSwitches();
void ReadPhoneSwitches();

}  // namespace vantor
