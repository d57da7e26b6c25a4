// Defining, activating and using packet contexts.
#pragma once

#include "core/instance.h"
#include "vantor/packet_data.h"

namespace vantor {

HRESULT RILDrv_GetGPRSContextList(CRilInstanceHandle& instance);
HRESULT RILDrv_SetGPRSContext(CRilInstanceHandle& instance, const GprsContextRecord& context, InputView options);
HRESULT RILDrv_DeleteGPRSContext(CRilInstanceHandle& instance, DWORD contextId);
HRESULT RILDrv_SetGPRSContextActivated(CRilInstanceHandle& instance, DWORD contextId, BOOL activate);
HRESULT RILDrv_GetGPRSContextActivatedList(CRilInstanceHandle& instance);
HRESULT RILDrv_EnterGPRSDataMode(CRilInstanceHandle& instance, InputView input);
HRESULT RILDrv_GetGPRSAddress(CRilInstanceHandle& instance, DWORD contextId);
HRESULT RILDrv_GPRSAnswer(CRilInstanceHandle& instance, const GprsAnswerRequest& answer, InputView contextIds);

}  // namespace vantor
