// What else happens when a message is delivered: pushes, voice-mail indications and push-to-talk.
#pragma once

#include "core/response.h"
#include "services/messaging/pdu.h"
#include "vantor/messaging.h"

namespace vantor {

// May change the report's code, suppress it, and keep it from waking the device. `pdu` is the line it came in.
void RouteDeliveredMessage(CResponse& report, const MessageRecord& message, const PduLine& pdu);

}  // namespace vantor
