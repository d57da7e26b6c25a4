#include "radio/power/power_thread.h"

#include "core/critical_error.h"
#include "core/handler.h"
#include "core/ready_state.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "extensions/diagnostics.h"
#include "platform/power.h"
#include "platform/thread.h"
#include "radio/init_strings.h"
#include "radio/power/fast_dormancy.h"
#include "radio/power/push_mail.h"
#include "radio/power/unattended.h"
#include "radio/registration.h"
#include "radio/registration_reports.h"

namespace vantor {
namespace {

using platform::PowerNotification;
using namespace platform::PowerState;

constexpr int kPowerThreadPriority = 240;
constexpr Milliseconds kReportSwitchTimeout = 10s;

// Both belong to the power thread.
bool g_fUnattended = false;
bool g_fRilNotificationsOff = false;
const Event g_radioCameOn{Event::AutoReset};
const Event g_reportsSetUpAgain{Event::AutoReset};
const StartsAfresh kFreshStart(g_fUnattended, g_fRilNotificationsOff, g_radioCameOn, g_reportsSetUpAgain);

bool SwitchReports(const char* command) {
    return QueueCmdIgnoreRsp({.text = command, .timeout = kReportSwitchTimeout});
}

// Once for each time that the screen goes off.
void TurnReportsDown() {
    if (std::exchange(g_fRilNotificationsOff, true)) return;
    // Push-to-talk needs to know the cell at all times.
    const bool keepLocation = g_switches.AlwaysLACCID && g_switches.PTTActivate;
    if (!SwitchReports(keepLocation ? "AT+ENCSQ=0;\r" : "AT+ENCSQ=0;+CREG=1\r")) return;
    if (g_NITZEnable) SwitchReports("AT+ZYTCTZR=2\r");
    StartFastDormancy();
}

void DisableRilNotification() {
    if (g_bRadioOff) return;
    if (g_switches.EnableFastDormancy) QueueCmdIgnoreRsp({.text = "AT+ZYTPDPIDLE\r", .timeout = g_dwTimeoutCmdNoOp});
    if (g_switches.EnableDeactivatePDP) PausePushMailAndDisconnect();
    TurnReportsDown();
}

void EnableRilNotification() {
    if (g_bRadioOff || !std::exchange(g_fRilNotificationsOff, false)) return;
    if (!SwitchReports(g_switches.AlwaysLACCID ? "AT+ENCSQ=1;\r" : "AT+ENCSQ=1;+CREG=2\r")) return;
    if (IsRegistered(g_dwRegStatus)) {
        QueueCmdIgnoreRsp({.text = "AT+CREG?\r", .timeout = g_dwTimeoutCmdNoOp, .parser = ParseLocationAfterResume});
    }
    if (g_NITZEnable) SwitchReports("AT+ZYTCTZR=1\r");
    // Also after the switch has been turned off meanwhile: the user's setting must come back.
    ResumePushMail();
    StopFastDormancy();
    QueueCmdIgnoreRsp({.text = "AT@SLEEPCOUNT\r", .options = CmdOpt::WhileRadioOff, .parser = ParseSleepCount});
}

void OnUnattended() {
    DebugPrint("RIL_PmProc: <PMMON>POWER_STATE_UNATTENDED.");
    if (!std::exchange(g_fUnattended, true)) {
        DebugPrint("RIL_PmProc: DriverResetUnattendedModeTimer().");
        DebugPrint("RIL_PmProc: Set timer to 4s before entering suspend mode");
        DriverResetUnattendedModeTimer(g_fRadioDeAttach ? 4s : 2s);
    }
    DisableRilNotification();
}

// The screen came on while the radio was off, and so could not bring the reports back.
void OnRadioOn() {
    if (!g_fUnattended) EnableRilNotification();
}

// The start-up string has turned the reports on again, and fast dormancy off; so has the network set-up after
// card-reader mode the registration reports. In the dark, the screen-off's reduction is owed once more. Its commands
// queue behind those that set the modem up.
void OnReportsSetUpAgain() {
    if (std::exchange(g_fRilNotificationsOff, false) && g_fUnattended && !g_bRadioOff) TurnReportsDown();
}

void OnTransition(const PowerNotification& transition) {
    DebugPrint("RIL_PmProc: <PMMON>PBT_TRANSITION to system power state: '%s'.", transition.stateName);
    switch (transition.flags & (On | Suspend | Unattended | Password)) {
        case On | Password: g_fUnattended = false; return EnableRilNotification();
        case Unattended: return OnUnattended();
        case 0:
        case On:
        case Suspend: return;
        default: DebugPrint("RIL_PmProc: <PMMON>Unknown Power State Flags:0x%x.", transition.flags);
    }
}

void OnPowerNotification(const PowerNotification& notification) {
    switch (notification.message) {
        case PowerNotification::Transition: return OnTransition(notification);
        case PowerNotification::Resume:
        case PowerNotification::StatusChange:
        case PowerNotification::InfoChange: return;
    }
    DebugPrint("RIL_PmProc: <PMMON>Unknown Message:%d.", notification.message);
}

void RIL_PmProc(platform::PowerNotifications notifications) {
    ResumePushMail();  // left changed when the driver last stopped with the screen off
    if (!platform::CeSetThreadPriority(kPowerThreadPriority)) {
        return DebugPrint("RIL_PmProc: <PMAPI>CeSetThreadPriority ERROR:%d.", E_FAIL);
    }
    enum : std::size_t { Quit, Notification, RadioOn, ReportsSetUpAgain };
    for (DWORD count = 0;;) {
        const auto woken =
            platform::WaitAny({QuitEvent(), notifications, g_radioCameOn, g_reportsSetUpAgain}, kForever);
        if (!woken || *woken == Quit) return;
        if (*woken == RadioOn) SurviveOutOfMemory("rilhand", OnRadioOn);
        if (*woken == ReportsSetUpAgain) SurviveOutOfMemory("rilhand", OnReportsSetUpAgain);
        while (const auto notification = notifications.Read()) {
            DebugPrint("RIL_PmProc: <PMMON>Power Notification @ Tick:%u, Count:%d, Pri:%d.", TickCount(), ++count,
                       platform::CurrentThreadPriority());
            SurviveOutOfMemory("rilhand", [&] { OnPowerNotification(*notification); });
        }
    }
}

}  // namespace

void NoteRadioOn() {
    g_radioCameOn.Set();
}

void NoteReportsSetUpAgain() {
    g_reportsSetUpAgain.Set();
}

void StartPowerThread() {
    if (!StartThread("RIL_PmProc", [notifications = platform::PowerNotifications()] { RIL_PmProc(notifications); })) {
        DebugPrint("RIL_Init: CreateThread RIL_PmProc failed.");
    }
}

}  // namespace vantor
