// The network's answers to forwarding queries, and what the driver learns from them about the CFU state.
#pragma once

#include "core/reply_slot.h"
#include "services/calls/cfu_state.h"

namespace vantor {

// `cfuLine` is given if the query was for unconditional forwarding of voice calls.
HRESULT ParseGetCallForwardingSettings(Cursor reply, Blob& result, std::optional<ForwardingLine> cfuLine);

// A reply rule: after a change, the network is asked what has come of it, and the SIM is brought up to date.
void QueryCfuAfterChange(const SentCommand& command, const CResponse& reply);

// Asks the network as soon as there is one, in place of a SIM that has no file for the state.
// `asCfis`: the platform takes the SIM to have EF_CFIS.
void StartCfuStateQuery(bool asCfis);

}  // namespace vantor
