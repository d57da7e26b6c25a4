// What the network says in a USSD dialogue ("+CUSD"). Its text may be a balance or a code, and reaches no log.
#pragma once

#include "radio/reports.h"

namespace vantor {

bool ParseUSSDInfo(CResponse& report, Cursor& line);

}  // namespace vantor
