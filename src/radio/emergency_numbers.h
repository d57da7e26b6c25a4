// The emergency numbers: the list that the platform's dialer reads, and those that the modem is told. They come from
// three lists in the registry and from the SIM's EF ECC.
#pragma once

#include "core/response.h"
#include "radio/sim_run.h"

namespace vantor {

// The first two steps of the SIM start-up.
void PublishConfiguredEccLists();
void ReadEccListFromSim(const SimRun& run);

// A follow-up, for a command of the second step that has failed.
void FollowFailedEccRead(const CResponse& response);

}  // namespace vantor
