#include "core/routing.h"

#include "core/critical_error.h"
#include "core/driver.h"
#include "core/event_log.h"
#include "core/ready_state.h"
#include "core/rules.h"
#include "platform/programs.h"
#include "vantor/calls.h"

namespace vantor {
namespace {

constexpr std::string_view kRadioRecoveryProgram = R"(\Windows\RadioRecovery.exe)";

Routed PushResponse(const SentCommand& command, CResponse response, bool isOwn) {
    Driver().replySlot.PushResponse(command, std::move(response), isOwn);
    return Routed::AsReply;
}

// Only a command that sets a call up can be answered by NO CARRIER; for any other, some call has ended meanwhile.
bool AnswersWithNoCarrier(const SentCommand& command) {
    return command.Has(CmdOpt::Abortable | CmdOpt::AbortableAnswer) || command.api == Api::EnterGPRSDataMode;
}

// A hang-up is also answered by the end of the call it was meant for; its result rules make that an OK. Every later
// call end starts the wait for its own final result again.
bool TakesCallEndAsAnswer(const SentCommand& command) {
    return command.api == Api::Hangup;
}

// The modem reports that a call has ended: what its end resets, and the clients are told.
void EndCallUnasked() {
    OnCallEndedUnasked();
    BroadcastRemoteDisconnect();
}

Routed RouteSolicited(CResponse response, const SentCommand* awaited) {
    if (response.code == 0 && CurrentInitState() == InitState::Done && !platform::StartProgram(kRadioRecoveryProgram)) {
        SignalCriticalError(CriticalError::ModemSilent, "atcmd");
    }
    if (awaited) {
        // Whose it is, is known before anything acts on it.
        const bool isOwn = Driver().replySlot.IsOwnFinal(*awaited);
        const bool isReply = ApplyRoutingRules(*awaited, response);
        const bool callEnded = response.Is(Result::NoCarrier) && !AnswersWithNoCarrier(*awaited);
        if (callEnded) EndCallUnasked();
        if (isReply && (!callEnded || TakesCallEndAsAnswer(*awaited))) {
            if (isOwn) ApplyReplyRules(*awaited, response);
            return PushResponse(*awaited, std::move(response), isOwn);
        }
    } else if (response.Is(Result::NoCarrier)) {
        EndCallUnasked();
    } else {
        ReportEvent(EventClass::Traffic, EventCode::ResponseDropped, HideLateSecrets(response.text));
    }
    return Routed::Otherwise;
}

Routed RouteUnsolicited(CResponse report, const SentCommand* awaited) {
    if (report.Is(Result::Busy)) {
        if (awaited && awaited->Has(CmdOpt::Abortable)) return RouteSolicited(std::move(report), awaited);
        OnCallEndedUnasked();
        BroadcastNotification(Notify::Disconnect, DisconnectReason::Busy);
        return Routed::Otherwise;
    }

    if (report.code != 0 && !report.suppressed)
        BroadcastBlobNotification(static_cast<Notify>(report.code), report.blob);
    report.blob = {};
    AfterBroadcast(report);
    if (!report.Is(Notify::Connect)) return Routed::Otherwise;

    Driver().port.EnterDataMode();
    if (!awaited || awaited->Has(CmdOpt::FaxDataPhase)) return Routed::Otherwise;
    return PushResponse(*awaited, std::move(report), Driver().replySlot.IsOwnFinal(*awaited));
}

}  // namespace

Routed RouteResponse(CResponse response, const SentCommand* awaited) {
    if (response.ignored) {
        ReportEvent(EventClass::Traffic, EventCode::TextIgnored, response.text);
        AfterIgnoring(response);
        return Routed::Otherwise;
    }
    return response.unsolicited ? RouteUnsolicited(std::move(response), awaited)
                                : RouteSolicited(std::move(response), awaited);
}

void BroadcastRemoteDisconnect() {
    BroadcastNotification(Notify::Disconnect, DisconnectReason::Remote);
}

}  // namespace vantor
