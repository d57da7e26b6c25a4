// What the features do while the modem's lines are read and routed, each list in its order.
#include "core/rules.h"
#include "radio/extended_errors.h"
#include "radio/modem_reports.h"
#include "radio/restart.h"
#include "services/calls/call_list.h"
#include "services/calls/call_type.h"
#include "services/calls/forwarding_replies.h"
#include "services/calls/ussd.h"
#include "services/data/context_state.h"
#include "services/equipment/signal.h"
#include "services/sim/kept_pin.h"
#include "services/sim/pin.h"
#include "services/toolkit/toolkit_reports.h"

namespace vantor {

void BeforeLine() {
    ReleaseHeldToolkitCommands();
}

void AfterIgnoring(const CResponse& response) {
    ShowErrorPopUp(response);
}

void AfterBroadcast(const CResponse& report) {
    RepeatSignalAfterRegistration(report);
}

void OnCallEndedUnasked() {
    OnCallsEnded();
}

bool ApplyRoutingRules(const SentCommand& command, CResponse& reply) {
    EndCallsIfModemRestarted(reply);
    return AwaitContextDeactivation(command, reply);
}

void ApplyReplyRules(const SentCommand& command, CResponse& reply) {
    NotePinAccepted(command, reply);
    KeepChangedPin(command, reply);
    ReselectAfterPukReset(command, reply);
    NotePasswordChanged(command, reply);
    QueryCfuAfterChange(command, reply);
    ApplyUssdHook(command, reply);
}

void AfterLine() {
    SendDeferredRing();
}

}  // namespace vantor
