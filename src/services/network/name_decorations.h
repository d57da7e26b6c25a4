// What some operators want added to the name of the registered network.
#pragma once

#include "services/network/serving_network.h"
#include "vantor/operators.h"

namespace vantor {

// At start-up.
void ReadLongNamePrefix();

// Both on the command thread.
void AddTechnologyToName(OperatorNamesRecord& names, NetworkType type);
void MarkPreRoamingNetwork(OperatorNamesRecord& names);

}  // namespace vantor
