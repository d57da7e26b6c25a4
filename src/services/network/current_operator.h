// The operator query. Its reply is also where the driver learns that the serving network has changed.
#pragma once

#include "radio/reports.h"
#include "vantor/operators.h"

namespace vantor {

HRESULT RILDrv_GetCurrentOperator(CRilInstanceHandle& instance, OperatorFormat format);

// The driver's own query, after every registration.
void QueueOperatorQuery();

// The modem's report that a high-speed bearer has been set up or released.
bool ParseHighSpeedBearer(CResponse& report, Cursor& line);

}  // namespace vantor
