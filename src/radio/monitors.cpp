#include "radio/monitors.h"

#include "core/critical_error.h"
#include "core/handler.h"
#include "core/shared_area.h"
#include "core/workers.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "radio/init_strings.h"
#include "radio/registration.h"
#include "radio/registration_reports.h"
#include "radio/sim_state.h"
#include "radio/time/network_time.h"

namespace vantor {
namespace {

constexpr Milliseconds kClockInterval = 60s;
constexpr std::string_view kGpsAssistanceKey = R"(HKEY_LOCAL_MACHINE\Software\ZYT\Rapidloc)";

void PollRegistration() {
    if (!IsRegistered(g_dwRegStatus)) return;
    MarkRegistrationPollPending();
    QueueCmdIgnoreRsp({.text = "AT+CREG?\r", .timeout = g_dwTimeoutCmdNoOp, .parser = ParsePolledRegStatus});
}

void RepeatRegistration() {
    const bool pending = std::exchange(g_RegPoll.Lock()->broadcastPending, false);
    if (pending) BroadcastNotification(Notify::RegistrationStatus, g_dwRegStatus.load());
}

void MonitorRadioAndCSQPollingThread() {
    enum { kQuit, kPoll, kRepeat };
    const Event poll = Event::Named("TriggerSignalStrengthPollingEvent", Event::AutoReset);
    const Event repeat = Event::Named("TriggerBroadcastCregChangeEvent", Event::AutoReset);
    g_RegPoll.Store({});
    for (std::optional<std::size_t> woken;
         (woken = platform::WaitAny({QuitEvent(), poll, repeat}, kClockInterval)) != kQuit;) {
        SurviveOutOfMemory("rilhand", [&] {
            if (woken == kPoll) PollRegistration();
            if (woken == kRepeat) RepeatRegistration();
            if (!woken) QueueCmdIgnoreRsp({.text = SystemTimeCommand(), .timeout = g_dwTimeoutCmdNoOp});
        });
    }
}

void Watch(std::string_view key, void (*onChange)()) {
    const platform::registry::ChangeNotification changed(key);
    while (WaitUnlessQuit(changed)) SurviveOutOfMemory("rilhand", onChange);
}

void OnDriverSettingsChanged() {
    const DWORD networkTime = GetRegistryDWORD(Key::Driver, "NITZEnable").value_or(0);
    if (g_NITZEnable.exchange(networkTime) != networkTime && networkTime != 0) ApplyLastNetworkTime();
    AddRadioFlagsFromRegistry();

    const bool deactivate = GetRegistryDWORD(Key::Driver, "EnableDeactivatePDP") == 1U;
    g_switches.EnableDeactivatePDP = deactivate;
    DebugPrint("MonitorRegKeyChangeThread: EnableDeactivatePDP = %u.", deactivate);
}

void MonitorRegKeyChangeThread() {
    if (WaitUnlessQuit(platform::ShellReadyEvent())) Watch(Key::Driver, OnDriverSettingsChanged);
}

void MonitorPTTRegKeyChangeThread() {
    if (!WaitUnlessQuit(platform::ShellReadyEvent())) return;
    Watch(Key::PushToTalk, [] { g_switches.PTTActivate = GetRegistryBOOL(Key::PushToTalk, "PTTActivate"); });
}

DWORD GetWaitUntilCanResetRadioTimeout() {
    constexpr std::string_view kName = "WaitUntilCanResetRadio_TIMEOUT";
    constexpr DWORD kBuiltInSeconds = 60;
    const auto seconds = GetRegistryDWORD(Key::Driver, kName);
    if (!seconds) SetRegistryDWORD(Key::Driver, kName, kBuiltInSeconds);
    return seconds.value_or(kBuiltInSeconds);
}

// A reset would spoil the GPS assistance data while it is being written.
void WaitUntilCanResetRadio() {
    const auto isWriting = [] {
        return GetRegistryBOOL(kGpsAssistanceKey, "EnableCertData") ||
               GetRegistryBOOL(kGpsAssistanceKey, "EnableMultiCertData");
    };
    for (DWORD left = GetWaitUntilCanResetRadioTimeout(); left > 0 && isWriting() && SleepUnlessQuit(1s);) --left;
}

void OnReloadRequested() {
    if (!GetRegistryBOOL(Key::Driver, "ReLoadingNVItem")) return;
    SetRegistryDWORD(Key::Driver, "ReLoadingNVItem", 0);
    if (GetRegistryDWORD(Key::PhoneInfo, "PhoneStatus") == Raw(PhoneStatus::SimPresent))
        return WaitUntilCanResetRadio();
    // There is no SIM whose start-up would say so.
    SetRegistryDWORD(Key::Driver, "RadioResetReady", 1);
}

void MonitorConnectionSetupState_ThreadProc() {
    Watch(Key::Driver, OnReloadRequested);
}

void Start(const char* name, void (*body)()) {
    if (!StartThread(name, body)) DebugPrint("RIL_Init: CreateThread %s failed.", name);
}

}  // namespace

void StartMonitorThreads() {
    Start("MonitorRadioAndCSQPollingThread", MonitorRadioAndCSQPollingThread);
    Start("MonitorRegKeyChangeThread", MonitorRegKeyChangeThread);
    Start("MonitorPTTRegKeyChangeThread", MonitorPTTRegKeyChangeThread);
    if (g_switches.EnableChangeSettingOnTheFly)
        Start("MonitorConnectionSetupState_ThreadProc", MonitorConnectionSetupState_ThreadProc);
}

}  // namespace vantor
