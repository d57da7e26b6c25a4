// Joining a network and leaving it.
#pragma once

#include "core/command.h"
#include "vantor/operators.h"

namespace vantor {

// Both may keep their caller waiting for some seconds, until the modem is ready for them.
HRESULT RegisterOnNetwork(CRilInstanceHandle& instance, SelectionMode mode, const OperatorNamesRecord& names);
HRESULT UnregisterFromNetwork(CRilInstanceHandle& instance);

// Set from the SIM's customer service profile.
extern std::atomic<bool> g_fManualSelectionHidden;

// Brings the settings screen and the modem in line with that flag.
void ApplyManualSelectionRight();

}  // namespace vantor
