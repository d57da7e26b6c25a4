// The modem's identity, and switching its radio.
#pragma once

#include "core/response.h"
#include "vantor/equipment.h"

namespace vantor {

HRESULT RILDrv_GetEquipmentInfo(CRilInstanceHandle& instance);
HRESULT RILDrv_GetEquipmentState(CRilInstanceHandle& instance);
HRESULT RILDrv_SetEquipmentState(CRilInstanceHandle& instance, EquipmentState state);
HRESULT RILDrv_DisableStatusReports(CRilInstanceHandle& instance);
HRESULT RILDrv_EnableStatusReports(CRilInstanceHandle& instance);
HRESULT RILDrv_UnsupportedRequest(CRilInstanceHandle& instance);

// Switches the radio off and does nothing else.
HRESULT MinimimPhoneFunction(CRilInstanceHandle& instance);

// With the ready mask as it is now.
EquipmentStateRecord FillEquipmentState(EquipmentState state);

// The arguments go into the log line.
void ClearVoiceMailCounts(std::string_view caller, std::string_view occasion);

// A follow-up: the answer to the state query tells whether the radio is off.
void LearnRadioState(const CCommand& command, const CResponse& response);

}  // namespace vantor
