// Smart packet roaming: abroad, the modem looks for a network that has packet service, and the user is told the
// outcome.
#pragma once

#include "radio/reports.h"

namespace vantor {

bool ParseSmartPSRoaming(CResponse& report, Cursor& line);

// When the radio is switched on.
void ResetSmartRoaming();

// The user has asked for a search, or has declined one.
void ArmSmartRoamingPopUp();
void DisableSmartRoaming();

// Offers a search after a packet-service failure. True when that offer takes the place of the cause's own message.
bool OfferSmartRoaming(DWORD disconnectCause);

}  // namespace vantor
