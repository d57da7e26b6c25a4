#pragma once

#include "core/driver.h"

namespace vantor {

// Builds the driver and everything around it. Null when that fails.
std::unique_ptr<CRilDriver> StartDriver();

// Tells other programs that the driver is going.
void WithdrawDriver();

// Lets go of what the driver holds beside the driver object. A thread that still ran could write to it afterwards.
void ReleaseDriverState();

}  // namespace vantor
