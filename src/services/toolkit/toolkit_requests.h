// The SIM toolkit, from its client to the SIM (3GPP TS 51.014).
#pragma once

#include "core/command.h"
#include "core/util/buffers.h"
#include "vantor/toolkit.h"

namespace vantor {

// The terminal profile is the modem's business: these two send nothing.
HRESULT GetSimToolkitProfile(CRilInstanceHandle& instance);
HRESULT SetSimToolkitProfile(CRilInstanceHandle& instance);

HRESULT RILDrv_SendSimToolkitEnvelopeCmd(CRilInstanceHandle& instance, InputView envelope);
HRESULT SendSimToolkitCmdResponse(CRilInstanceHandle& instance, InputView input);
HRESULT RILDrv_TerminateSimToolkitSession(CRilInstanceHandle& instance, ToolkitEndCause cause);
// The event's data, which follows it in the request, is not sent.
HRESULT RILDrv_SendSimToolkitEventDownload(CRilInstanceHandle& instance, DWORD event);

}  // namespace vantor
