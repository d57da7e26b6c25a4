#pragma once

#include "core/reply_slot.h"

namespace vantor {

enum class Routed { AsReply, Otherwise };

// Broadcasts a report, hands a reply to the command that awaits it, and logs the rest.
Routed RouteResponse(CResponse response, const SentCommand* awaited);

// Tells the clients that the other side has ended a call or a data connection.
void BroadcastRemoteDisconnect();

}  // namespace vantor
