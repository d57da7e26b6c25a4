// The requests for call forwarding (3GPP TS 27.007 clause 7.11). They come from the settings menu, which means the
// current line, or from a dialled service string (3GPP TS 22.030), which says what it means itself.
#pragma once

#include "core/response.h"
#include "vantor/supplementary.h"

namespace vantor {

HRESULT RILDrv_GetCallForwardingSettings(CRilInstanceHandle& instance, ForwardingReason reason, DWORD infoClasses);
HRESULT RILDrv_AddCallForwarding(CRilInstanceHandle& instance, ForwardingReason reason,
                                 const CallForwardingRecord& settings);
HRESULT RILDrv_RemoveCallForwarding(CRilInstanceHandle& instance, ForwardingReason reason, DWORD infoClasses);
HRESULT RILDrv_SetCallForwardingStatus(CRilInstanceHandle& instance, ForwardingReason reason, DWORD infoClasses,
                                       ServiceStatus status);

constexpr bool ChangesForwarding(Api api) {
    return IsOneOf(api, Api::AddCallForwarding, Api::RemoveCallForwarding, Api::SetCallForwardingStatus);
}

// A result rule.
void AnnounceForwardingChange(const CCommand& command, const CResponse& response);

}  // namespace vantor
