// What is done with a command's final result before its reply is parsed, in this order.
#include "core/rules.h"
#include "extensions/audio.h"
#include "radio/radio_switch.h"
#include "radio/restart.h"
#include "radio/sim_state.h"
#include "services/calls/forwarding.h"
#include "services/sim/kept_pin.h"
#include "services/sim/mailbox.h"
#include "services/sim/pin.h"

namespace vantor {

void ApplyResultRules(CCommand& command, CResponse& response) {
    RebootRadioIfAsked(command);
    AnnounceForwardingChange(command, response);
    FollowPinReentry(command, response);
    DropPinIfChangeLost(command, response);
    ReenterPinIfRadioOnNeedsIt(command, response);
    ExcuseSimErrorAtRadioSwitch(command, response);
    FollowLine2Mailbox(command, response);
    FollowRadioSwitch(command, response);
    NoteUnlockEnded(command, response);
    if (response.Is(Result::Error)) command.RetryLater();
    UnmuteAfterFailedAnswer(command, response);
}

}  // namespace vantor
