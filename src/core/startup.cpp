// The driver's start, step by step.
#include "core/startup.h"

#include "core/event_log.h"
#include "core/ready_state.h"
#include "core/shared_area.h"
#include "core/switches.h"
#include "core/util/fresh_start.h"
#include "core/util/settings.h"
#include "extensions/diagnostics.h"
#include "extensions/dtmf_mute.h"
#include "extensions/wave_device.h"
#include "platform/registry.h"
#include "radio/boot_state.h"
#include "radio/init_strings.h"
#include "radio/monitors.h"
#include "radio/network_lock.h"
#include "radio/phone_info.h"
#include "radio/power/fast_dormancy.h"
#include "radio/power/power_thread.h"
#include "services/calls/auto_pickup.h"
#include "services/calls/call_type.h"
#include "services/calls/caller_id.h"
#include "services/calls/cfu_state.h"
#include "services/equipment/equipment.h"
#include "services/network/eons.h"
#include "services/network/name_decorations.h"

namespace vantor {
namespace {

struct Handles {
    std::optional<Event> present;
    std::optional<WaveDevice> wave;
};

Guarded<Handles> g_handles;

bool StartInit(CRilDriver& driver) {
    ApplyAfterRebootSettings();
    ReadLastCallerIdSettings();
    if (!driver.port.OpenPort() || !driver.port.ConfigurePort() || !driver.CreateQueuesAndThreads()) return false;
    if (!StartNetworkLockUIThread()) return false;

    DebugPrint("StartInit: SendComInitString(COM_INIT_INDEX).");
    if (!SendComInitString(InitString::StartUp)) return false;

    CheckRadioCustomisation();
    ClearVoiceMailCounts("SendRILCmdHandleRsp", "boot");
    ReadFeatureSwitches();
    SetRegistryDWORD(Key::PhoneInfo, "CPINStatus", 0);
    ReleaseVoiceMailName();
    return true;
}

void StartMonitors() {
    StartPowerThread();
    PrepareSettingsReload();
    StartMonitorThreads();
    StartOtaEonsReflashThread();
}

// What only a device that can make calls needs.
void StartPhoneFeatures() {
    LoadCallTypePlugIn();
    ReadPhoneSwitches();
    StartDtmfUnmuteMonitor();
    ResumeAutoPickUpAfterRestart();
    CreateCfuUpdateEvent();
    ReadLongNamePrefix();
    ResetSimOperatorNames();
    ResetServiceState();
    DebugPrint("RIL_Init: dwRadioDebugFlags: %x.", AddRadioFlagsFromRegistry());
    WatchSynchronisation();
}

std::unique_ptr<CRilDriver> BuildDriver() {
    if (const auto error = platform::registry::LoadError()) {
        DebugPrint("RIL_Init: %s", *error);
        return nullptr;
    }
    StartDriverStateAfresh();
    ResetPhoneState();
    if (!MapSharedRadioArea()) return nullptr;
    g_bRadioOff = false;
    PublishRadioPresence(true);
    g_handles.Lock()->present = Event::Named("RILDrv_Present", Event::ManualReset);

    ResetCallStatistics();
    ReadSettingsBeforeThreads();
    NoteKindOfBoot();
    SetRegistryDWORD(Key::Driver, "SIMChanged", 0);
    CreatePhoneInfoTable();

    auto driver = std::make_unique<CRilDriver>();
    PrepareForReinit();
    if (!StartInit(*driver)) return nullptr;
    StartMonitors();
    return driver;
}

}  // namespace

std::unique_ptr<CRilDriver> StartDriver() {
    auto driver = BuildDriver();
    if (!driver) {
        ReportEvent(EventClass::Failure, EventCode::StartUpFailed, 0);
        g_handles.Store({});
        return nullptr;
    }

    const auto handles = g_handles.Lock();
    handles->present->Set();
    ReportEvent(EventClass::Lifecycle, EventCode::DriverReady);
    handles->wave = WaveDevice::Open();
    if (!handles->wave) return driver;

    StartPhoneFeatures();
    DebugPrint("-RIL_Init.");
    return driver;
}

void WithdrawDriver() {
    if (const Handles handles = g_handles.Exchange({}); handles.present) {
        handles.present->Reset();
        ReportEvent(EventClass::Lifecycle, EventCode::DriverUnloaded);
    }
}

void ReleaseDriverState() {
    ReleaseCallTypePlugIn();
    DeletePhoneInfoTable();
}

}  // namespace vantor
