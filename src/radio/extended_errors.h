// "+CME ERROR: ", "+CMS ERROR: " and "+EXT ERROR: ": final results that carry a number.
#pragma once

#include "radio/reports.h"

namespace vantor {

bool ParseEquipmentError(CResponse& response, Cursor& line);
bool ParseMessageError(CResponse& response, Cursor& line);
bool ParseVendorError(CResponse& response, Cursor& line);

// Two message errors answer no command and are shown to the user instead.
void ShowErrorPopUp(const CResponse& response);

}  // namespace vantor
