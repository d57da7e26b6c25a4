// What is done with a command's final result before its reply is parsed, in this order.
#include "core/rules.h"
#include "radio/radio_switch.h"

namespace vantor {

void ApplyResultRules(CCommand& command, CResponse& response) {
    FollowRadioSwitch(command, response);
    if (response.Is(Result::Error)) command.RetryLater();
}

}  // namespace vantor
