// What the features do while a response is routed, each list in its order.
#include "core/rules.h"
#include "radio/extended_errors.h"
#include "radio/modem_reports.h"
#include "services/equipment/signal.h"

namespace vantor {

void BeforeRouting() {}

void AfterIgnoring(const CResponse& response) {
    ShowErrorPopUp(response);
}

void AfterBroadcast(const CResponse& report) {
    RepeatSignalAfterRegistration(report);
}

void OnCallEndedUnasked() {}

bool ApplyReplyRules(const SentCommand& /*command*/, CResponse& reply) {
    EndCallsIfModemRestarted(reply);
    return true;
}

void AfterRouting() {}

}  // namespace vantor
