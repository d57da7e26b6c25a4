// The control codes that the driver serves at once, without a request id.
#include "core/dispatch.h"
#include "core/driver.h"
#include "core/port_log.h"
#include "core/routing.h"
#include "core/sender.h"
#include "core/util/strings.h"
#include "extensions/audio.h"
#include "radio/radio_switch.h"
#include "services/calls/call_control.h"
#include "services/data/data_ports.h"
#include "services/network/serving_network.h"
#include "services/toolkit/toolkit_reports.h"
#include "vantor/sim.h"

namespace vantor {
namespace {

constexpr DWORD kInterfaceVersion = 0x00020002;

// For a platform signal that carries no data and cannot fail.
template <void (*action)()>
bool Signal(CRilInstanceHandle&, InputView, OutputView&) {
    action();
    return true;
}

template <auto& value>
bool Query(CRilInstanceHandle&, InputView, OutputView& output) {
    return output.Write(DWORD{value});
}

template <bool answer>
bool Always(CRilInstanceHandle&, InputView, OutputView&) {
    return answer;
}

bool ProcessExitIoctl(CRilInstanceHandle& instance, InputView, OutputView&) {
    instance.SetClientEvent();
    return true;
}

bool EnterExclusiveModeIoctl(CRilInstanceHandle& instance, InputView, OutputView&) {
    return instance.EnterExclusiveMode();
}

bool SetupNotificationQueueIoctl(CRilInstanceHandle& instance, InputView input, OutputView& output) {
    std::u16string eventName;
    return input.ReadTerminated(eventName) && output.IsCountWanted() &&
           instance.SetupNotificationQueue(WideToAnsi(eventName), output);
}

bool GetNextNotificationIoctl(CRilInstanceHandle& instance, InputView, OutputView& output) {
    return instance.GetNextNotification(output);
}

bool GetPortStatisticsIoctl(CRilInstanceHandle& instance, InputView, OutputView& output) {
    PortStatistics statistics = CComHandle::GetTrafficRates();
    // The size is the client's to fill in.
    return CheckInstanceAccess(instance) && output.Content().Read(statistics.cbSize) && output.Write(statistics);
}

void OnSimDataChanged() {
    BroadcastNotification(Notify::SimDataChanged, SimDataChange::Everything);
}

void OnDataCallDisconnected() {
    BroadcastRemoteDisconnect();
    const platform::DateTime now = platform::LocalTime();
    PortLogPrintf("%02d:%02d:%02d ", now.hour, now.minute, now.second);
    PortLogPrintf("RIL_NOTIFY_DISCONNECT\r\n");
}

constexpr SpecialRow kRows[] = {
    {Ioctl::ProcessExit, kNoInput, ProcessExitIoctl},
    {Ioctl::LegacyInit, kNoInput, Always<false>},
    {Ioctl::EnterExclusiveMode, kNoInput, EnterExclusiveModeIoctl},
    {Ioctl::SetupNotificationQueue, AtLeast(0), SetupNotificationQueueIoctl},
    {Ioctl::GetNextNotification, kNoInput, GetNextNotificationIoctl},
    {Ioctl::GetPortStatistics, kNoInput, GetPortStatisticsIoctl},
    {Ioctl::GetDriverVersion, kNoInput, Query<kInterfaceVersion>},
    {Ioctl::GetLastExtendedError, kNoInput, Query<g_dwLastExtendedError>},
    {Ioctl::GetSerialPortName, Exactly(4), RILDrv_GetSerialPortName},
    {Ioctl::GetAuxSerialPortName, kNoInput, RILDrv_GetAuxSerialPortName},
    {Ioctl::ToolkitCallAccepted, AtLeast(1), Signal<OnToolkitCallAccepted>},
    {Ioctl::RadioRemoved, kNoInput, Signal<OnRadioRemoved>},
    {Ioctl::RadioPresent, kNoInput, Signal<OnRadioPresent>},
    {Ioctl::NoOperation, kNoInput, Always<true>},
    {Ioctl::ToolkitClientReady, kNoInput, Signal<OnToolkitClientReady>},
    {Ioctl::GetServingNetwork, kNoInput, Query<g_dwServingNumeric>},
    {Ioctl::SimDataChanged, kNoInput, Signal<OnSimDataChanged>},
    {Ioctl::ToolkitCallRejected, AtLeast(1), Signal<OnToolkitCallRejected>},
    {Ioctl::DataCallDisconnected, kNoInput, Signal<OnDataCallDisconnected>},
    {Ioctl::SetAudioPath, kNoInput, SetAudioPathIoctl},
};

}  // namespace

constinit const std::span<const SpecialRow> kSpecialRequests = kRows;

}  // namespace vantor
