// The messages that tell the user why a call or a packet connection has ended. Each is shown by a thread of its own.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// For the network's causes, where a distributor or an operator has asked for them.
void ShowNetworkCauseMessages(DWORD cause);
// For the modem's own causes.
void ShowModemCauseMessage(DWORD cause);

}  // namespace vantor
