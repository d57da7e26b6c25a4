// Advice of charge: the SIM's call meters and the price of a unit.
#pragma once

#include "core/command.h"
#include "vantor/charge.h"

namespace vantor {

HRESULT RILDrv_GetCostInfo(CRilInstanceHandle& instance);
HRESULT RILDrv_SetCostInfo(CRilInstanceHandle& instance, const SetCostInfoRequest& request);

}  // namespace vantor
