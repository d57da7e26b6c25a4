#include "radio/restart.h"

#include "core/critical_error.h"
#include "core/driver.h"
#include "core/handler.h"
#include "core/port_log.h"
#include "core/ready_state.h"
#include "core/shared_area.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "extensions/audio.h"
#include "extensions/card_reader.h"
#include "radio/init_strings.h"
#include "radio/power/power_thread.h"
#include "radio/registration.h"
#include "services/calls/call_list.h"
#include "services/calls/dialer_string.h"
#include "services/calls/dtmf.h"
#include "services/data/context_state.h"
#include "services/equipment/equipment.h"
#include "services/equipment/signal.h"
#include "services/messaging/message_options.h"
#include "services/network/eons.h"
#include "services/network/saved_selection.h"
#include "services/phonebook/phonebook.h"
#include "services/sim/kept_pin.h"
#include "services/sim/mailbox.h"

namespace vantor {
namespace {

constexpr Milliseconds kRestartTimeout = 10s;
constexpr Milliseconds kResetWindow = 10s;

// Held for as long as SafeRebootRadio waits.
Guarded<std::optional<Event>> g_safeResetPending;
Guarded<std::optional<platform::Deadline>> g_resetWindow;

enum class DelayedReset { None, Waiting, PukSeen, Done };
std::atomic<DelayedReset> g_dwDelayedResetState = DelayedReset::None;
const StartsAfresh kFreshStart(g_safeResetPending, g_resetWindow, g_dwDelayedResetState);

bool Advance(DelayedReset from, DelayedReset to) {
    return g_dwDelayedResetState.compare_exchange_strong(from, to);
}

void RadioRestart() {
    Event::Named("ZYT_RADIO_RESET", Event::AutoReset).Set();
}

// It takes the platform's radio service to reset this modem's hardware.
void ResetRadioHardware() {
    PortLogPrintf("<RIL>->ResetRadioHardware. Do nothing");
}

void QueueEarly(std::string text) {
    QueueCmdIgnoreRsp({.text = std::move(text), .options = CmdOpt::Init, .timeout = g_dwTimeoutCmdInit});
}

// Its OK initialises the modem again and starts the SIM.
void QueueRadioOn() {
    QueueCmdIgnoreRsp(
        {.text = "AT+CFUN=1\r",
         .api = Api::SetEquipmentState,
         .options = CmdOpt::Init | CmdOpt::Reinit | CmdOpt::WhileRadioOff | CmdOpt::RadioOn,
         .notification = CRilNotification::Of(Notify::EquipmentState, FillEquipmentState(EquipmentState::Full))});
}

void QueueDisconnectNotice() {
    QueueCmdIgnoreRsp({.options = CmdOpt::Init | CmdOpt::NotSent,
                       .timeout = g_dwTimeoutCmdInit,
                       .notification = CRilNotification::Of(Notify::Disconnect, DisconnectReason::Remote)});
}

// The modem has forgotten the store that the client chose.
void ResendPhonebookStore() {
    ForgetSelectedPhonebook();
    if (auto command = ClientsPhonebookSelection()) QueueEarly(std::move(*command));
}

void ForgetModemState() {
    OnCallsEnded();
    g_dwDtmfSkipCount = 0;
    DebugPrint("ZYT_RadioInitialize: Reset long DTMF counter. (Radio-Reset).");
    g_fDialAllowed = true;
    DeleteDialerMMIString();
    ForgetSignalQuality();
    ForgetSelectedMessageStorages();
    if (g_switches.EnableOverrideVmailAlphaIdFromSIM) ResetMailboxAlpha();
}

void FailQueuedCommands() {
    DebugPrint("ZYT_RadioInitialize: Clean CmdQ when get AT-Command Interpreter ready.");
    for (const auto& command : Driver().commands.TakeAll()) {
        if (command->api == Api::CardReaderReady) {
            DebugPrint("ZYT_RadioInitialize: APIID_SAP_CRREADY send not ready to carkit.");
            command->SendResponseToOwner(Raw(Result::Ok), Blob::Of(FALSE));
        } else {
            command->Fail(Error::ModemRestarted);
        }
    }
}

// True when this is a restart, and not the modem's first start.
bool ZYT_RadioInitialize() {
    ForgetModemState();
    const bool restarted = g_fInitCompletedOnce;
    if (restarted) {
        // No request may slip in between the emptying of the queue and the commands that restore the modem.
        const QueueBatch batch;
        FailQueuedCommands();
        SignalCriticalError(CriticalError::ModemRestarted, "response");
    }
    PortLogPrintf("<RIL>got AT-Command ...");
    return restarted;
}

void DelayedRadioResetThread() {
    constexpr int kLooks = 52;
    constexpr Milliseconds kBetweenLooks = 100ms;
    for (int look = 0; look < kLooks && g_dwDelayedResetState != DelayedReset::PukSeen; ++look) {
        if (!SleepUnlessQuit(kBetweenLooks)) return;
    }
    PortLogPrintf("<RIL>PUK Reset me.");
    ResetRadioHardwareState();
    g_dwDelayedResetState = DelayedReset::Done;
}

}  // namespace

void SafeRebootRadio() {
    if (IsRadioDebugFlagSet(RadioDebug::NoRadioRestart) || GetRegistryBOOL(Key::Driver, "DisableRILRestartRadio"))
        return;
    const Event restarted = Event::Named("EndSafeResetRadioEvent", Event::AutoReset);
    g_safeResetPending.Store(restarted);
    RadioRestart();
    const bool inTime = WaitUnlessQuit(restarted, kRestartTimeout);
    DebugPrint("SafeRebootRadio: the modem has %s.", inTime ? "restarted" : "not come back");
    g_safeResetPending.Store(std::nullopt);
}

void RebootRadioIfAsked(const CCommand& command) {
    if (command.api != Api::RebootRadio || !command.Has(CmdOpt::NotSent)) return;
    DebugPrint("Reboot Radio(by APIID_REBOOTRADIO).");
    SafeRebootRadio();
}

// A command that was waiting gets this line as its reply.
bool ParseModemStart(CResponse& response, Cursor& line) {
    line.SkipToLineEnd();
    response.unsolicited = false;
    if (ZYT_RadioInitialize()) response.MakeErrorResult(Error::ModemRestarted);
    return true;
}

void RebootRestoreState() {
    const QueueBatch batch;
    g_resetWindow.Store(platform::Deadline(kResetWindow));
    const bool radioWasOn = !g_bRadioOff;
    const bool hidesSearching = g_switches.EnableRestartSkipSearchingFunction;
    if (hidesSearching) CloseRestartWindow();
    const DWORD maskBefore = g_dwReadyMaskBeforeRestart =
        g_dwReadyStateMask.fetch_and(Ready::SimUnlocked) | TakeUnlockByKeptPin();

    SendComInitString(InitString::StartUp);
    ClearContextStates();
    g_eons.DiscardLoad();
    QueueDisconnectNotice();
    if (radioWasOn) QueueRadioOn();
    ReenterKeptPin(maskBefore);
    if (radioWasOn && ResendNetworkSelection() && hidesSearching) {
        OpenRestartWindow();
        OpenRestartSignalWindow();
    }
    QueueCmdIgnoreRsp({.text = Format("AT+CLVL=%u\r", CachedSpeakerVolume()), .timeout = g_dwTimeoutCmdInit});
    ResendPhonebookStore();
    NoteReportsSetUpAgain();
    if (const auto waiting = g_safeResetPending.Exchange(std::nullopt)) waiting->Set();
}

void ResendNetworkSetupCmds() {
    const QueueBatch batch;
    const bool radioOn = !g_bRadioOff;
    const DWORD maskBefore = g_dwReadyStateMask.exchange(0) | TakeUnlockByKeptPin();
    if (radioOn) {
        for (const char* command : {"AT+GTKC=2\r", "AT+CREG=2\r", "AT+CGREG=1\r"}) QueueEarly(command);
        QueueRadioOn();
    }
    ReenterKeptPin(maskBefore);
    if (radioOn) ResendNetworkSelection();
    ResendPhonebookStore();
    NoteReportsSetUpAgain();
}

bool IsWithinRadioResetWindow() {
    const auto window = g_resetWindow.Lock();
    if (*window && (*window)->Expired()) window->reset();
    return window->has_value();
}

void ResetRadioHardwareState() {
    g_fSAPRadioIsReady = false;
    Driver().receivePath.DiscardPendingRxData();
    Driver().replySlot.StopAwaiting();
    ResetRadioHardware();
}

bool ParseResetRequest(CResponse& report, Cursor& line) {
    constexpr std::string_view kPukReason = "18";
    if (Contains(line.Rest(), kPukReason)) {
        const DelayedReset before = g_dwDelayedResetState.exchange(DelayedReset::Waiting);
        if (before != DelayedReset::Waiting && !StartThread("DelayedRadioResetThread", DelayedRadioResetThread)) {
            g_dwDelayedResetState = before;
        }
    } else {
        PortLogPrintf("<RIL>Reset me.");
        ResetRadioHardwareState();
    }
    line.SkipToLineEnd();
    return Unannounced(report, line);
}

void NotePukRequired() {
    Advance(DelayedReset::Waiting, DelayedReset::PukSeen);
}

void ReselectAfterPukReset(const SentCommand& command, const CResponse& reply) {
    if (command.Has(CmdOpt::CarriesPin) && reply.IsOk() && Advance(DelayedReset::Done, DelayedReset::None))
        ResendNetworkSelection();
}

}  // namespace vantor
