// Whether a second call is offered during a call (3GPP TS 27.007 clause 7.12).
#pragma once

#include "core/command.h"
#include "vantor/supplementary.h"

namespace vantor {

HRESULT RILDrv_GetCallWaitingSettings(CRilInstanceHandle& instance, DWORD infoClasses);
HRESULT RILDrv_SetCallWaitingStatus(CRilInstanceHandle& instance, ServiceStatus status, DWORD infoClasses);

}  // namespace vantor
