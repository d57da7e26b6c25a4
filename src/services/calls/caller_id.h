// Presenting and hiding the identities of caller and called.
#pragma once

#include "core/response.h"
#include "vantor/supplementary.h"

namespace vantor {

HRESULT RILDrv_GetCallerIdSettings(CRilInstanceHandle& instance);
HRESULT RILDrv_SetCallerIdStatus(CRilInstanceHandle& instance, ServiceStatus status);
HRESULT RILDrv_GetHideIdSettings(CRilInstanceHandle& instance);
HRESULT RILDrv_SetHideIdStatus(CRilInstanceHandle& instance, ServiceStatus status);
HRESULT RILDrv_GetDialedIdSettings(CRilInstanceHandle& instance);
HRESULT RILDrv_SetDialedIdStatus(CRilInstanceHandle& instance, ServiceStatus status);

// The modem's +CLIP and +CLIR settings as last sent or read. Re-initialisation restores them.
extern std::atomic<DWORD> g_fCallerIdEnabled;
extern std::atomic<DWORD> g_dwLastClir;

void ReadLastCallerIdSettings();

// A follow-up: a setting that was refused must not be restored.
void ForgetRefusedHideId(const CCommand& command, const CResponse& response);

}  // namespace vantor
