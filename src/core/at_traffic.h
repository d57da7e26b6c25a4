// A copy of the traffic on the modem's line for the one client that asked for it.
#pragma once

#include "core/instance.h"

namespace vantor {

// Null ends the copies.
void SetATTrafficInstance(const std::shared_ptr<CRilInstanceHandle>& instance);

bool IsATTrafficWanted();

enum class Direction { Sent, Received };

// While the command in progress is an unlogged one, its arguments (a dial's number too) and all that is received are
// left out.
void NotifyATTraffic(std::string_view bytes, Direction direction, bool unlogged);

}  // namespace vantor
