#include "radio/sim_state.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"

namespace vantor {

std::atomic<PhoneStatus> g_dwPhoneStatus = PhoneStatus::SimPresent;
std::atomic<SimCardType> g_dwSimCardType = SimCardType::Sim;
std::atomic<DWORD> g_dwEnableTransferToPHSM = 0;
std::atomic<LockedState> g_dwLastLockedState = LockedState::Unknown;
std::atomic<bool> g_fSkipReadyNotices = true;
const StartsAfresh kFreshStart(g_dwPhoneStatus, g_dwSimCardType, g_dwEnableTransferToPHSM, g_dwLastLockedState,
                               g_fSkipReadyNotices);

namespace {

struct Condition {
    std::optional<PhoneStatus> phone;  // nothing leaves it as it is
    SimStatus sim;
};

constexpr Condition kUsable{PhoneStatus::SimPresent, SimStatus::Normal};
constexpr Condition kBlocked{PhoneStatus::SimPresent, SimStatus::Blocked};

// A blocked PIN2 leaves the SIM as usable as it was, so it has no row.
constexpr Mapping<LockedState, Condition> kByState[] = {
    {LockedState::Ready, kUsable},
    {LockedState::SimPin, kUsable},
    {LockedState::SimPuk, kBlocked},
    {LockedState::PhoneToSimPin, kUsable},
    {LockedState::PhoneToFirstSimPin, kUsable},
    {LockedState::PhoneToFirstSimPuk, kBlocked},
    {LockedState::SimPin2, kUsable},
    {LockedState::NetworkPin, kUsable},
    {LockedState::NetworkPuk, kBlocked},
    {LockedState::SubsetPin, kUsable},
    {LockedState::SubsetPuk, kBlocked},
    {LockedState::ProviderPin, kUsable},
    {LockedState::ProviderPuk, kBlocked},
    {LockedState::CorporatePin, kUsable},
    {LockedState::CorporatePuk, kBlocked},
};

constexpr Mapping<HRESULT, Condition> kByError[] = {
    {Error::PhSimPinRequired, kUsable},
    {Error::PhFsimPinRequired, kUsable},
    {Error::PhFsimPukRequired, kBlocked},
    {Error::SimPinRequired, kUsable},
    {Error::SimPukRequired, kBlocked},
    {Error::NetworkPinRequired, kUsable},
    {Error::NetworkPukRequired, kBlocked},
    {Error::SubsetPinRequired, kUsable},
    {Error::SubsetPukRequired, kBlocked},
    {Error::ProviderPinRequired, kUsable},
    {Error::ProviderPukRequired, kBlocked},
    {Error::CorporatePinRequired, kUsable},
    {Error::CorporatePukRequired, kBlocked},
    {Error::SimNotInserted, {PhoneStatus::NoSim, SimStatus::Absent}},
    {Error::SimWrong, {std::nullopt, SimStatus::Invalid}},
    {Error::MemoryFull, {std::nullopt, SimStatus::Full}},
    {Error::RadioOff, {PhoneStatus::RadioOff, SimStatus::Normal}},
};

// The registry's "CPINStatus".
enum class PinStatus : DWORD { Wanted = 1, NotWanted = 2 };

void Publish(const Condition& condition, PinStatus pin) {
    if (condition.phone) g_dwPhoneStatus = *condition.phone;
    SetRegistryDWORD(Key::PhoneInfo, "PhoneStatus", Raw(g_dwPhoneStatus.load()));
    SetRegistryDWORD(Key::PhoneInfo, "CPINStatus", Raw(pin));
    if (g_fSkipReadyNotices) return;

    // Through the queue, so that it follows the completion of the command that brought the news.
    QueueCmdIgnoreRsp({.options = CmdOpt::NotSent | CmdOpt::Init,
                       .timeout = g_dwTimeoutCmdInit,
                       .notification = CRilNotification::Of(Notify::SimStatus, condition.sim)});
}

}  // namespace

void UpdateSIMState(LockedState state) {
    const PinStatus pin = state == LockedState::SimPin ? PinStatus::Wanted : PinStatus::NotWanted;
    if (const auto condition = ToClient(kByState, state)) Publish(*condition, pin);
}

void UpdateSIMState(HRESULT error) {
    if (const auto condition = ToClient(kByError, error)) Publish(*condition, PinStatus::NotWanted);
}

void ReportSimError(const CResponse& response) {
    const HRESULT error = response.GetErrorCode();
    if (IsOneOf(error, Error::SimNotInserted, Error::SimFailure)) BroadcastNotification(Notify::SimNotAccessible);
    if (IsSimError(error)) UpdateSIMState(error);
}

void ExcuseSimErrorAtRadioSwitch(const CCommand& command, CResponse& response) {
    const HRESULT error = response.GetErrorCode();
    if (command.api != Api::SetEquipmentState ||
        !IsOneOf(error, Error::SimPinRequired, Error::SimPukRequired, Error::SimWrong, Error::SimNotInserted,
                 Error::SimBusy, Error::SimFailure)) {
        return;
    }
    UpdateSIMState(error);
    response.SetResult(Result::Ok);
}

}  // namespace vantor
