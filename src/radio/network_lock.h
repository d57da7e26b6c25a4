// The lock that ties the phone to one operator's SIMs.
#pragma once

#include "radio/reports.h"

namespace vantor {

// The locks that are still on, as last reported or asked for.
extern std::atomic<BYTE> g_bCachedSimLockState;

// The thread waits for the modem's first "@SIMLOCK: " and then starts the program that asks for the code.
[[nodiscard]] bool StartNetworkLockUIThread();
bool ParseSimLockReport(CResponse& report, Cursor& line);

// A follow-up: when the last lock has been lifted, the radio starts afresh.
void ResetRadioAfterUnlocking(const CCommand& command, const CResponse& response);

}  // namespace vantor
