// How many packet contexts the serving network allows at a time.
#pragma once

#include "services/network/serving_network.h"

namespace vantor {

void UpdateContextAllowance(NetworkType type, DWORD numeric);

}  // namespace vantor
