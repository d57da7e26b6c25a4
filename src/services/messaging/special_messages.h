// What else happens when a message is delivered: pushes, voice-mail indications and push-to-talk.
#pragma once

#include "core/response.h"
#include "vantor/messaging.h"

namespace vantor {

// May change the report's code, suppress it, and keep it from waking the device. `hex` is the PDU as it came.
void RouteDeliveredMessage(CResponse& report, const MessageRecord& message, std::string_view hex);

}  // namespace vantor
