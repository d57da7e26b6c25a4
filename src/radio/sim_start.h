// The SIM start-up sequence, which runs on a thread of its own each time the radio has been switched on.
#pragma once

#include "core/response.h"

namespace vantor {

// Ends the run before it, if there is one, without waiting for it.
void CreateSimReadyThread();

// The command thread's side of the sequence's handshakes. True for such a command, which gets no other follow-up.
bool FollowSimStartUpCommand(const CCommand& command, const CResponse& response);

}  // namespace vantor
