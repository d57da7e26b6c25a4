// What the modem is told about messages once the SIM is ready: the user's cell-broadcast choices and the bearer.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// A step of the SIM start-up.
void SetUpCellBroadcast();

// Queues "+CGSMS". The callers see to it, with g_fSmsServiceSetUp, that this happens once per start-up string.
void SetMOSMSServiceFromRegistry();

// How many channel items the user's list in the registry says it has.
DWORD GetCellBroadcastItemCount();

// The first byte of the SIM's EF LP, which from then on takes the place of the user's language beside the SIM's lists.
void KeepSimLanguagePreference(BYTE language);

}  // namespace vantor
