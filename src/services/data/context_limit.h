// Counts the active packet contexts, and keeps them within the number that the network allows.
#pragma once

#include "core/util/basics.h"

namespace vantor {

DWORD ActiveContextCount();

// For the tracked contexts. A report that repeats what is known changes nothing.
void CountActivation(DWORD contextId);
void CountDeactivation(DWORD contextId);
void ClearContextCount();

// The network allows `desired` contexts, and "NetworkContexts" says `current`. It is brought up to date at once,
// unless too many contexts are active: then the clients get some time to close them first.
void ApplyContextLimit(DWORD current, DWORD desired);

}  // namespace vantor
