// The end of every command: its reply is parsed, the features follow it up in this order, and it is completed.
#include "core/event_log.h"
#include "core/ready_state.h"
#include "core/rules.h"
#include "core/util/settings.h"
#include "core/workers.h"
#include "extensions/audio.h"
#include "extensions/card_reader.h"
#include "radio/init_strings.h"
#include "radio/network_lock.h"
#include "radio/sim_start.h"
#include "radio/sim_state.h"
#include "services/calls/call_control.h"
#include "services/calls/caller_id.h"
#include "services/calls/cfu_emulation.h"
#include "services/calls/ussd.h"
#include "services/equipment/equipment.h"
#include "services/sim/barring.h"
#include "services/sim/mailbox.h"
#include "services/sim/mailbox_emulation.h"
#include "services/sim/pin.h"
#include "services/sim/pin_screen.h"
#include "services/sim/subscriber.h"

namespace vantor {
namespace {

// A reply that has a parser is reported with it.
void ReportPlainResult(const CCommand& command, const CResponse& response) {
    if (command.parser || command.Has(CmdOpt::NotSent)) return;
    if (response.IsOk()) ReportEvent(TrafficClassOf(command), EventCode::ReplyOk, 0);
    if (response.GetErrorCode() == E_FAIL) ReportEvent(TrafficClassOf(command), EventCode::ReplyError, 0);
}

void TrackInitialisation(const CCommand& command, const CResponse& response) {
    if (!command.Has(CmdOpt::LastInitPiece)) return;
    g_fInitCompletedOnce = true;
    UpdateInitStateForCmd(command, response.IsOk());
}

bool ReinitialiseAfterRadioOn(const CCommand& command, const CResponse& response) {
    if (!command.Has(CmdOpt::Reinit) || !response.IsOk()) return true;
    PrepareForReinit();
    return SendComInitString(InitString::Reinit);
}

// A CONNECT has been broadcast already, so it takes the place of the attached notification.
void Announce(CCommand& command, CResponse& response) {
    if (response.Is(Notify::Connect)) {
        response.SetResult(Result::Ok);
        if (!command.Has(CmdOpt::DelayConnect)) return;
        SleepUnlessQuit(Milliseconds{GetRegistryDWORD(Key::Platform, "ConnectResponseDelay").value_or(0)});
    } else if (const auto& notification = command.notification; notification && response.IsOk()) {
        BroadcastBlobNotification(notification->code, notification->payload.value_or(response.blob));
    }
}

void FollowUpRequest(const CCommand& command, CResponse& response) {
    ReportSimError(response);
    LearnRadioState(command, response);
    EndBarringPasswordChange(command, response);
    SupplyMissingMailboxFile(command, response);
    HideLine2VoiceMail(command, response);
    ResetRadioAfterUnlocking(command, response);
    FollowBarring(command, response);
    ShowPinLockMessage(command, response);
    BeginForwardingEmulation(command, response);
    ForgetRefusedHideId(command, response);
    AnnounceUssdCancel(command, response);
    FollowCardReaderMode(command, response);
    CountFailedDial(command, response);
    UpdateCallLed(command, response);
    PublishMuteState(command, response);
    EndSelfServiceSession(command);
}

}  // namespace

void HandleRsp(std::unique_ptr<CCommand> command, CResponse& response) {
    ReportPlainResult(*command, response);
    TrackInitialisation(*command, response);
    FollowSimUnlock(*command, response);
    if (HoldIfPinIsNeeded(command, response)) return;
    if (!ReinitialiseAfterRadioOn(*command, response)) return;
    ExcuseFailedHangup(*command, response);
    MarkMailboxAlpha(*command, response);
    if (response.IsOk() || command->Has(CmdOpt::ParseAnyReply)) response.ApplyCommandParser(*command);
    LearnSubscriberIdentity(*command, response);

    if (!FollowSimStartUpCommand(*command, response)) {
        Announce(*command, response);
        FollowUpRequest(*command, response);
    }
    command->SendResponseToOwner(response.code, response.blob);
}

}  // namespace vantor
