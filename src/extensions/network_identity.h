// The name that a network gives itself over the air (3GPP TS 22.042).
#pragma once

#include "core/response.h"

namespace vantor {

bool ParseNetworkIdentity(CResponse& report, Cursor& line);

}  // namespace vantor
