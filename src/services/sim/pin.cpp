#include "services/sim/pin.h"

#include "core/handler.h"
#include "core/ready_state.h"
#include "radio/init_strings.h"
#include "radio/restart.h"
#include "radio/sim_state.h"
#include "radio/user_message.h"
#include "services/calls/dialer_string.h"
#include "services/messaging/message_setup.h"
#include "services/network/saved_selection.h"
#include "services/sim/facility.h"
#include "services/sim/kept_pin.h"

namespace vantor {
namespace {

constexpr Mapping<std::string_view, LockedState> kLockedStates[] = {
    {"READY", LockedState::Ready},
    {"SIM PIN", LockedState::SimPin},
    {"SIM PUK", LockedState::SimPuk},
    {"PH-SIM PIN", LockedState::PhoneToSimPin},
    {"PH-FSIM PIN", LockedState::PhoneToFirstSimPin},
    {"PH-FSIM PUK", LockedState::PhoneToFirstSimPuk},
    {"SIM PIN2", LockedState::SimPin2},
    {"SIM PUK2", LockedState::SimPuk2},
    {"PH-NET PIN", LockedState::NetworkPin},
    {"PH-NET PUK", LockedState::NetworkPuk},
    {"PH-NETSUB PIN", LockedState::SubsetPin},
    {"PH-NETSUB PUK", LockedState::SubsetPuk},
    {"PH-SP PIN", LockedState::ProviderPin},
    {"PH-SP PUK", LockedState::ProviderPuk},
    {"PH-CORP PIN", LockedState::CorporatePin},
    {"PH-CORP PUK", LockedState::CorporatePuk},
};

// The registry's "SIMState" for any other text.
constexpr DWORD kUnlistedSimState = 17;

constexpr Mapping<DWORD, LockedState> kBlockedByErrorNumber[] = {{12, LockedState::SimPuk}, {18, LockedState::SimPuk2}};

constexpr Mapping<std::string_view, LockFacility> kFacilities[] = {
    {"CS", LockFacility::ControlSurface},  {"PS", LockFacility::PhoneToSim},
    {"PF", LockFacility::PhoneToFirstSim}, {"SC", LockFacility::Sim},
    {"P2", LockFacility::SimPin2},         {"FD", LockFacility::FixedDialing},
    {"PN", LockFacility::Network},         {"PU", LockFacility::NetworkSubset},
    {"PP", LockFacility::ServiceProvider}, {"PC", LockFacility::Corporate},
};

// The registry's "UnlockingPhone", by which other programs follow a PIN entry.
enum UnlockProgress : DWORD { kUnlockQueued = 1, kUnlockEnded, kStateReadAfterUnlock };

// The texts of the device maker's message program.
enum PinMessage : DWORD { kPinLockEnabled = 94, kPinAccepted, kPukAccepted, kPinLockDisabled };

void SetUnlockProgress(std::string_view caller, UnlockProgress progress) {
    SetRegistryDWORD(Key::Driver, "UnlockingPhone", progress);
    DebugPrint("%hs: Set UnlockingPhone=%d ", caller, progress);
}

void ShowPinMessage(PinMessage message) {
    if (GetRegistryBOOL(Key::Driver, "EnableQLXPINMessage")) ShowUserMessage(message);
}

// After a cold boot the phone is about to be set up and restarted, and must not stop to ask for the PIN.
bool FakesReady() {
    const bool fakes = g_fColdBoot && !g_switches.DisableFakeCPIN;
    DebugPrint("%s", fakes ? "Fake CPIN State To PIN READYr\n" : "Not Fake CPIN State To PIN READY");
    return fakes;
}

// The command's end decides about the kept PIN. An empty `pin` is not kept, and then OK leaves the old one. The new
// PIN of a change or an unblocking is kept by the reply rule that follows the modem's answer (KeepChangedPin).
void CarryPin(CommandSpec& command, std::string pin) {
    command.onEnd = [pin = std::move(pin), dropsOnFailure = HasAny(command.options, CmdOpt::CarriesPin)](bool ok) {
        if (ok && !pin.empty()) StoreProtectedPIN(pin);
        if (!ok && dropsOnFailure) StoreProtectedPIN({});
    };
}

HRESULT ParseGetLockingStatus(Cursor reply, Blob& result) {
    LockStatus status{};
    if (!ReadLockStatus(reply, status) || !reply.MatchCrLf()) return E_FAIL;
    result = Blob::Of(status);
    return S_OK;
}

// The modem's own third parameter says which PIN to unblock. It needs none for the one that it is asking for.
std::string UnblockCommand(LockFacility facility, std::string_view puk, std::string_view newPin) {
    const std::string_view which = facility == LockFacility::SimPin2           ? ",1"
                                   : g_dwLastLockedState == LockedState::Ready ? ",0"
                                                                               : "";
    return Format("AT+CPIN=\"%s\",\"%s\"%s\r", puk, newPin, which);
}

// Some networks do not take a phone back by themselves after the user has unblocked its SIM with "**05*".
void RegisterAfterDialerUnblock() {
    const auto typed = ReadDialerMMIString();
    if (!typed || !typed->starts_with("**05*") || !GetRegistryBOOL(Key::Driver, "RegisterNWForMMIPUK")) return;
    DeleteDialerMMIString();
    RegisterAsSelected();
}

}  // namespace

bool EntersSimPin() {
    return g_dwLastLockedState <= LockedState::SimPuk;
}

HRESULT ParseGetPhoneLockedState(Cursor reply, Blob& result) {
    std::string_view text;
    if (!reply.MatchLineStart("+CPIN: ") || !reply.ReadUntilChar('\r', text) || !reply.MatchCrLf()) return E_FAIL;
    const auto listed = ToClient(kLockedStates, text);
    const LockedState state = FakesReady() ? LockedState::Ready : listed.value_or(LockedState::Unknown);

    SetRegistryDWORD(Key::Driver, "SIMState", listed ? Raw(*listed) : kUnlistedSimState);
    if (GetRegistryDWORD(Key::Driver, "UnlockingPhone") == kUnlockEnded) {
        SetUnlockProgress("ParseGetPhoneLockedState", kStateReadAfterUnlock);
    }
    g_dwLastLockedState = state;
    if (state == LockedState::SimPuk) NotePukRequired();

    result = Blob::Of(listed ? state : LockedState::Unknown);
    if (!listed) return S_OK;
    UpdateSIMState(state);
    if (state == LockedState::Ready && !g_fSmsServiceSetUp.exchange(true)) {
        DebugPrint("UpdateSmsServiceRegistry after PIN is READY");
        SetMOSMSServiceFromRegistry();
    }
    return S_OK;
}

HRESULT RILDrv_GetPhoneLockedState(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance,
                    {.text = "AT+CPIN?\r", .api = Api::GetPhoneLockedState, .parser = ParseGetPhoneLockedState});
}

HRESULT RILDrv_UnlockPhone(CRilInstanceHandle& instance, const Password& code, const OptionalPassword& newPin) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto first = CheckPassword(code);
    const auto second = PasswordParameter(newPin);
    if (!first || !second) return E_INVALIDARG;

    CommandSpec command{.text = Format("AT+CPIN=\"%s\"%s\r", *first, *second),
                        .api = Api::UnlockPhone,
                        .options = CmdOpt::UnlocksSim | CmdOpt::CarriesPin};
    CarryPin(command, EntersSimPin() && !newPin.present ? *first : std::string());
    // Before the command can end and write the next value.
    const DWORD progressBefore = GetRegistryDWORD(Key::Driver, "UnlockingPhone").value_or(0);
    SetUnlockProgress("RILDrv_UnlockPhone", kUnlockQueued);
    const HRESULT requestId = QueueCmd(instance, std::move(command));
    if (Failed(requestId)) SetRegistryDWORD(Key::Driver, "UnlockingPhone", progressBefore);
    return requestId;
}

HRESULT RILDrv_GetLockingStatus(CRilInstanceHandle& instance, LockFacility facility, const OptionalPassword& password) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto name = ToModem(kFacilities, facility);
    const auto parameter = PasswordParameter(password);
    if (!name || !parameter) return E_INVALIDARG;
    // Unlogged also without a password, for the state of the lock.
    return QueueCmd(instance, {.text = Format("AT+CLCK=\"%s\",%u%s\r", *name, kQueryLockMode, *parameter),
                               .api = Api::GetLockingStatus,
                               .options = CmdOpt::Unlogged,
                               .parser = ParseGetLockingStatus});
}

HRESULT RILDrv_SetLockingStatus(CRilInstanceHandle& instance, LockFacility facility, const OptionalPassword& password,
                                LockStatus status) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto name = ToModem(kFacilities, facility);
    const auto parameter = PasswordParameter(password);
    if (!name || !parameter) return E_INVALIDARG;

    // Unlogged also without a password, for the state of the lock.
    CommandSpec command{.text = Format("AT+CLCK=\"%s\",%u%s\r", *name, LockMode(status), *parameter),
                        .api = Api::SetLockingStatus,
                        .options = CmdOpt::Unlogged};
    if (facility == LockFacility::Sim && password.present && status == LockStatus::Enabled) {
        command.options |= CmdOpt::CarriesPin;
        CarryPin(command, CheckPassword(password.password).value_or(""));
    }
    return QueueCmd(instance, std::move(command));
}

HRESULT RILDrv_ChangeLockingPassword(CRilInstanceHandle& instance, LockFacility facility, PasswordChange kind,
                                     const Password& oldPassword, const Password& newPassword) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto name = ToModem(kFacilities, facility);
    const auto oldText = CheckPassword(oldPassword);
    const auto newText = CheckPassword(newPassword);
    if (!name || !oldText || !newText) return E_INVALIDARG;

    CommandSpec command{.api = Api::ChangeLockingPassword};
    if (kind == PasswordChange::WithOldPassword) {
        command.text = ChangePasswordCommand(*name, *oldText, *newText);
        if (facility == LockFacility::Sim) {
            command.options |= CmdOpt::CarriesPin;
            CarryPin(command, {});
        }
    } else if (kind == PasswordChange::WithPuk) {
        command.text = UnblockCommand(facility, *oldText, *newText);
        command.options |= CmdOpt::UnlocksSim;
    } else {
        return E_INVALIDARG;
    }
    return QueueCmd(instance, std::move(command));
}

void NoteBlockedPin(DWORD errorNumber) {
    if (const auto state = ToClient(kBlockedByErrorNumber, errorNumber)) g_dwLastLockedState = *state;
}

void NotePasswordChanged(const SentCommand& command, const CResponse& reply) {
    if (command.api != Api::ChangeLockingPassword || !reply.IsOk()) return;
    g_dwLastLockedState = LockedState::Ready;
    DebugPrint("Workaround for SIM_BLOCK issue.");
    UpdateSIMState(LockedState::SimPin);
}

void NoteUnlockEnded(const CCommand& command, const CResponse& response) {
    if (command.api != Api::UnlockPhone) return;
    SetUnlockProgress("CComHandle::SendRILCmdHandleRsp", kUnlockEnded);
    if (response.IsOk()) SetRegistryDWORD(Key::Driver, "SIMState", Raw(LockedState::Ready));
}

void FollowSimUnlock(const CCommand& command, const CResponse& response) {
    if (!command.Has(CmdOpt::UnlocksSim) || !response.IsOk()) return;
    SendReadyStateNotification(Ready::SimUnlocked);
    if (!g_fSmsServiceSetUp.exchange(true)) SetMOSMSServiceFromRegistry();
    RegisterAfterDialerUnblock();
    if (g_dwLastLockedState == LockedState::SimPin) ShowPinMessage(kPinAccepted);
    if (g_dwLastLockedState == LockedState::SimPuk) ShowPinMessage(kPukAccepted);
}

void ShowPinLockMessage(const CCommand& command, const CResponse& response) {
    if (command.api != Api::SetLockingStatus || !response.IsOk()) return;
    if (Contains(command.text, "AT+CLCK=\"SC\",1,")) ShowPinMessage(kPinLockEnabled);
    if (Contains(command.text, "AT+CLCK=\"SC\",0,")) ShowPinMessage(kPinLockDisabled);
}

}  // namespace vantor
