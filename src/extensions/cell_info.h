// The serving cell and its neighbours, as a positioning service wants them.
#pragma once

#include "radio/reports.h"

namespace vantor {

HRESULT GetCellInfo(CRilInstanceHandle& instance);

// The modem also volunteers this data. Nobody wants it then, so these only check the line and drop it.
bool Parse2GNCellNotification(CResponse& report, Cursor& line);
bool Parse3GNCellNotification(CResponse& report, Cursor& line);

}  // namespace vantor
