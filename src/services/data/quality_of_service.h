// The requested and the minimum quality of service of each packet context.
#pragma once

#include "core/instance.h"
#include "vantor/packet_data.h"

namespace vantor {

HRESULT RILDrv_GetRequestedQualityOfServiceList(CRilInstanceHandle& instance);
HRESULT RILDrv_SetRequestedQualityOfService(CRilInstanceHandle& instance, const QosProfileRecord& profile);
HRESULT RILDrv_DeleteRequestedQualityOfService(CRilInstanceHandle& instance, DWORD contextId);
HRESULT RILDrv_GetMinimumQualityOfServiceList(CRilInstanceHandle& instance);
HRESULT RILDrv_SetMinimumQualityOfService(CRilInstanceHandle& instance, const QosProfileRecord& profile);
HRESULT RILDrv_DeleteMinimumQualityOfService(CRilInstanceHandle& instance, DWORD contextId);

}  // namespace vantor
