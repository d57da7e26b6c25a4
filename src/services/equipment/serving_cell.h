// The serving cell and its kind of network, answered from what the driver has been told.
#pragma once

#include "core/command.h"

namespace vantor {

HRESULT RILDrv_GetCellTowerInfo(CRilInstanceHandle& instance);
HRESULT RILDrv_GetCurrentSystemType(CRilInstanceHandle& instance);

}  // namespace vantor
