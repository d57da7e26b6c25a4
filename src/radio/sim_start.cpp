#include "radio/sim_start.h"

#include "core/handler.h"
#include "core/ready_state.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "extensions/card_reader.h"
#include "radio/emergency_numbers.h"
#include "radio/sim_run.h"
#include "radio/sim_state.h"
#include "services/data/context_state.h"
#include "services/messaging/message_setup.h"
#include "services/network/eons.h"
#include "services/phonebook/phonebook.h"
#include "services/phonebook/phonebook_reference.h"
#include "services/sim/pin.h"
#include "services/sim/subscriber.h"
#include "vantor/phonebook.h"
#include "vantor/sim.h"

namespace vantor {
namespace {

constexpr Milliseconds kPinQueryInterval = 2s;
constexpr Milliseconds kShellTimeout = 60s;
constexpr DWORD kMaxPinDialogDelaySeconds = 10;
constexpr Milliseconds kPinDialogPause = 1s;
constexpr Milliseconds kPauseBeforeRouting = 1s;
constexpr Milliseconds kRoutingTimeout = 60s;
constexpr Milliseconds kRoutingInterval = 10s;
constexpr Milliseconds kPhonebookInterval = 3s;

// What the command thread has found in the replies.
std::atomic<bool> g_fSimReady = false;
std::atomic<bool> g_fNoSimCard = false;
struct PhonebookCount {
    std::optional<DWORD> used;
    bool stable = false;
};
Guarded<PhonebookCount> g_phonebookCount;

std::atomic<bool> g_fPinDialogDelayPending = true;
const StartsAfresh kFreshStart(g_fSimReady, g_fNoSimCard, g_phonebookCount, g_fPinDialogDelayPending);

bool IsSimUnlocked() {
    return g_dwReadyStateMask & Ready::SimUnlocked;
}

CommandSpec PinStateQuery() {
    return {.text = "AT+CPIN?\r",
            .api = Api::GetPhoneLockedState,
            .options = CmdOpt::StartUpPinQuery,
            .parser = ParseGetPhoneLockedState};
}

void WaitForPinState(const SimRun& run) {
    const Milliseconds patience = GetAPIInfo(Api::GetPhoneLockedState).timeout;
    g_fSimReady = false;
    while (run.Ask(PinStateQuery(), patience) && !g_fSimReady && run.Sleep(kPinQueryInterval)) continue;
    g_fSkipReadyNotices = false;
}

bool UserWillBeAsked() {
    const auto state = static_cast<LockedState>(GetRegistryDWORD(Key::Driver, "SIMState").value_or(0));
    return g_fNoSimCard || IsOneOf(state, LockedState::SimPin, LockedState::SimPuk);
}

// The screen that asks for the PIN, or for a SIM, would be lost behind a shell that is still starting.
void DelayPinDialog(const SimRun& run) {
    if (g_switches.EnableChangeSettingOnTheFly && g_fColdBoot) return;
    if (!g_fPinDialogDelayPending || !UserWillBeAsked()) return;

    if (!run.WaitUnlessCancelled(Event::Named("All_Awake", Event::ManualReset), kShellTimeout)) return;
    const DWORD seconds = GetRegistryDWORD(Key::Driver, "PINDialogDelaySeconds").value_or(0);
    const std::chrono::seconds extra{std::min(seconds, kMaxPinDialogDelaySeconds)};
    if (run.SleepUnlessCancelled(extra + kPinDialogPause)) g_fPinDialogDelayPending = false;
}

// The clients hear of the PIN state from the last query. False when there is no SIM to go on with.
bool FindPinState(const SimRun& run) {
    WaitForPinState(run);
    DelayPinDialog(run);
    return run.Queue(PinStateQuery()) && !run.IsQuitting();
}

HRESULT ParseSimType(Cursor reply, Blob& /*result*/) {
    DWORD type = 0;
    if (!reply.MatchLineStart("+SIMTYPE: ") || !reply.ReadDecimal(type) || !reply.MatchCrLf()) return E_FAIL;
    g_dwSimCardType = static_cast<SimCardType>(type);
    SetRegistryDWORD(Key::Oem, "SIMTYPE", type);
    return S_OK;
}

void QueryCardType() {
    QueueCmdIgnoreRsp(
        {.text = "AT+SIMTYPE\r", .options = CmdOpt::Init, .timeout = g_dwTimeoutCmdInit, .parser = ParseSimType});
}

// This is where the sequence waits for the user to unlock the SIM.
bool RouteMessages(const SimRun& run) {
    const CommandSpec routing{
        .text = "AT+CNMI=1,2,2,2,0\r", .options = CmdOpt::StartUpRouting, .timeout = kRoutingTimeout};
    g_fMessageRoutingAccepted = false;
    for (Milliseconds pause = kPauseBeforeRouting; run.Sleep(pause); pause = kRoutingInterval) {
        if (IsSimUnlocked()) run.Ask(routing, g_dwTimeoutCmdInit);
        if (g_fMessageRoutingAccepted) return run.RaiseReadyBits(Ready::MessageRouting);
    }
    return false;
}

void ReadPhonebookReference(const SimRun& run) {
    if (g_dwSimCardType != SimCardType::Usim || g_fPBRRead) return;
    g_dwEnableTransferToPHSM = GetRegistryDWORD(Key::Driver, "EnableTransferToPHSM").value_or(0);
    if (g_dwEnableTransferToPHSM == 1) ReadPBRAtStart(run.QuitSignal());
}

// The modem counts the entries as it reads them, so it has them all once the count stands still.
void WaitForPhonebook(const SimRun& run) {
    g_phonebookCount.Store({});
    ReadPhonebookReference(run);
    if (!run.Queue({.text = "AT+CPBS=\"SM\"\r", .timeout = g_dwTimeoutCmdInit})) return;

    const CommandSpec query{.text = "AT+CPBS?\r", .options = CmdOpt::StartUpPhonebook, .timeout = g_dwTimeoutCmdInit};
    do {
        if (g_bInCRMode) return;
        if (IsSimUnlocked()) run.Ask(query, g_dwTimeoutCmdInit);
    } while (!g_phonebookCount.Load().stable && run.Sleep(kPhonebookInterval));

    if (g_bInCRMode) return;
    BroadcastNotification(Notify::SimDataChanged, SimDataChange::Everything);
    if (run.RaiseReadyBits(Ready::Phonebook)) SetRegistryDWORD(Key::Driver, "RadioResetReady", 1);
}

void SimReadyThread(const SimRun& run) {
    g_fTest8Workaround = false;
    PublishConfiguredEccLists();
    ReadEccListFromSim(run);
    if (run.IsCancelled()) return;
    if (GetRegistryBOOL(Key::Driver, "EnableNotifyFWUpdateList")) {
        BroadcastDWORDNotification(Notify::FirmwareUpdateList, 1);
    }

    if (!FindPinState(run)) return;
    QueryCardType();
    if (!RouteMessages(run)) return;

    QueueIdentityQuery();
    if (!run.IsQuitting()) RefreshEONSAfterSimReady();
    if (run.IsQuitting()) return;
    SetUpCellBroadcast();
    WaitForPhonebook(run);
}

void FollowPinStateQuery(const CResponse& response) {
    const HRESULT error = response.GetErrorCode();
    // A query that the radio-off has overtaken never reached the SIM.
    const bool answered = !IsOneOf(error, Error::ModemInitialising, Error::RadioOff);
    g_fSimReady = answered;
    if (answered && !g_fSkipReadyNotices) {
        const bool unlocked = response.IsOk() && response.blob.As<LockedState>() == LockedState::Ready;
        SendReadyStateNotification(Ready::SimAnswered | (unlocked ? Ready::SimUnlocked : 0));
    }
    if (IsSimError(error)) UpdateSIMState(error);
    // Last, because it wakes the run, which then lets the notices through.
    if (error == Error::SimNotInserted) {
        g_fNoSimCard = true;
        SignalNoSim();
    }
}

void FollowPhonebookQuery(const CResponse& response) {
    Blob options;
    if (!response.IsOk() || Failed(ParseGetPhonebookOptions(Cursor(response.text), options))) return;
    const auto record = options.As<PhonebookOptionsRecord>();
    if (!record) return;
    const auto count = g_phonebookCount.Lock();
    if (std::exchange(count->used, record->used) == record->used) count->stable = true;
}

}  // namespace

void CreateSimReadyThread() {
    StartThread("SimReadyThread", [run = SimRun::Begin()] { SimReadyThread(run); });
}

bool FollowSimStartUpCommand(const CCommand& command, const CResponse& response) {
    if (command.Has(CmdOpt::StartUpPinQuery)) {
        FollowPinStateQuery(response);
    } else if (command.Has(CmdOpt::StartUpEccRead) && !response.IsOk()) {
        FollowFailedEccRead(response);
    } else if (command.Has(CmdOpt::StartUpRouting)) {
        if (response.IsOk()) g_fMessageRoutingAccepted = true;
    } else if (command.Has(CmdOpt::StartUpPhonebook)) {
        FollowPhonebookQuery(response);
    } else {
        return false;
    }
    return true;
}

}  // namespace vantor
