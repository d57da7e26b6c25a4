// The closed user group that calls are made in (3GPP TS 27.007 clause 7.10).
#pragma once

#include "core/command.h"
#include "vantor/supplementary.h"

namespace vantor {

HRESULT RILDrv_GetClosedGroupSettings(CRilInstanceHandle& instance);
HRESULT RILDrv_SetClosedGroupSettings(CRilInstanceHandle& instance, const ClosedGroupRecord& settings);

}  // namespace vantor
