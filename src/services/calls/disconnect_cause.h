// The modem's report of why a call has ended.
#pragma once

#include "radio/reports.h"

namespace vantor {

bool ParseDisconnectCause(CResponse& report, Cursor& line);

// A cause of 3GPP TS 24.008 annex H, or one of the modem's own from 240 to 243.
extern std::atomic<DWORD> g_dwLastDisconnectCause;

void SignalCallDropToKernel();

}  // namespace vantor
