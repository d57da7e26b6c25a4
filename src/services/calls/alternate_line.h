// The alternate line service: a SIM with two numbers, of which 0 is line 1 and 1 is line 2.
#pragma once

#include "core/command.h"

namespace vantor {

HRESULT RILDrv_GetCurrentAddressId(CRilInstanceHandle& instance);
HRESULT RILDrv_SetCurrentAddressId(CRilInstanceHandle& instance, DWORD line);

// As the modem last reported it.
extern std::atomic<DWORD> g_dwCurrentAddressId;

// The platform selects line 1 whenever the radio comes on; that request restores the stored line instead.
void ArmLineRestore();

}  // namespace vantor
