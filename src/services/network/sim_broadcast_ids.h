// The cell-broadcast channels and the language that the SIM prescribes, copied into the user's settings.
#pragma once

#include "services/network/eons.h"

namespace vantor {

// False when the file cannot be read.
bool ReadCBMIData(const EONS::Load& load);
bool ReadCBMIRData(const EONS::Load& load);
// No step of the usual load, which leaves the language to the user.
bool ReadLanguagePreference(const EONS::Load& load);

void ClearSizesOfMissingBroadcastFiles();

}  // namespace vantor
