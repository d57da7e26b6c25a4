// Requests that fail for want of a PIN wait while the platform's PIN screen runs, and are then sent once more.
#pragma once

#include "core/response.h"

namespace vantor {

// A follow-up. True when it has taken the command, which must then not be completed.
bool HoldIfPinIsNeeded(std::unique_ptr<CCommand>& command, const CResponse& response);

}  // namespace vantor
