// The phone's standing in the packet domain: attach, registration, class and the bearer for messages.
#pragma once

#include "core/instance.h"
#include "vantor/packet_data.h"

namespace vantor {

HRESULT RILDrv_SetGPRSAttached(CRilInstanceHandle& instance, BOOL attach);
HRESULT RILDrv_GetGPRSAttached(CRilInstanceHandle& instance);
HRESULT RILDrv_GetGPRSRegistrationStatus(CRilInstanceHandle& instance);
HRESULT RILDrv_GetGPRSClass(CRilInstanceHandle& instance);
HRESULT RILDrv_SetGPRSClass(CRilInstanceHandle& instance, GprsClass mobileClass);
HRESULT RILDrv_GetMOSMSService(CRilInstanceHandle& instance);
HRESULT RILDrv_SetMOSMSService(CRilInstanceHandle& instance, MessageBearer bearer);

}  // namespace vantor
