#pragma once

#include "core/driver.h"

namespace vantor {

// Builds the driver and everything around it. Null when that fails.
std::unique_ptr<CRilDriver> StartDriver();

// Tells other programs that the driver is going, and lets go of what it holds beside the driver object.
void WithdrawDriver();

}  // namespace vantor
