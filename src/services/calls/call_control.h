// Dialling, answering, ending, holding and transferring calls.
#pragma once

#include "core/response.h"
#include "vantor/calls.h"

namespace vantor {

HRESULT RILDrv_Dial(CRilInstanceHandle& instance, const DialRequest& request);
HRESULT RILDrv_Answer(CRilInstanceHandle& instance);
HRESULT RILDrv_Hangup(CRilInstanceHandle& instance);
HRESULT ManageCalls(CRilInstanceHandle& instance, CallCommand command, DWORD callId);
HRESULT RILDrv_TransferCall(CRilInstanceHandle& instance, const TransferRequest& request);

// The user's verdict on a call that the SIM toolkit wants to set up. The next dial or hang-up passes it on.
void OnToolkitCallAccepted();
void OnToolkitCallRejected();

// The next dial is a video call.
extern std::atomic<bool> g_fVTDialPending;
// When a call was last ended from this side.
extern std::atomic<DWORD> g_dwLastCallReleaseTick;

// Follow-ups.
void ExcuseFailedHangup(const CCommand& command, CResponse& response);
void CountFailedDial(const CCommand& command, const CResponse& response);
void UpdateCallLed(const CCommand& command, const CResponse& response);

}  // namespace vantor
