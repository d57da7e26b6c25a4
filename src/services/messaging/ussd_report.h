// What the network says in a USSD dialogue ("+CUSD"). Its text may be a balance or a code, and reaches no log.
#pragma once

#include "radio/reports.h"

namespace vantor {

bool ParseUSSDInfo(CResponse& report, Cursor& line);

// Pairs of digits and of the capitals A to F; also the empty text.
bool IsHexDigitString(std::string_view text);

}  // namespace vantor
