// The call firewall: an optional library that rejects calls by their number before the phone rings.
#pragma once

#include "core/response.h"

namespace vantor {

// Keeps a ring from the clients until the caller's number has come and has been allowed.
void HoldRingForFirewall(CResponse& ring);
void ReleaseHeldRing();

// Asks the library, once for each call. True when it has turned the call away.
[[nodiscard]] bool RejectByFirewall(std::string_view number);

// The next number belongs to a new call.
void RearmCallFirewall();

}  // namespace vantor
