// Which packet contexts are active, as the modem reports it.
#pragma once

#include "core/reply_slot.h"

namespace vantor {

// Contexts with a larger id are served, but the driver keeps no state for them.
inline constexpr DWORD kLastTrackedContext = 3;

// Bit n - 1 is set while context n is active.
extern std::atomic<DWORD> g_dwActivePDPMask;

// The contexts were taken down for the modem's test 8, and none may be defined until the SIM starts again.
extern std::atomic<bool> g_fTest8Workaround;

// And not being deactivated.
bool IsContextActive(DWORD contextId);
// A restarted modem has no contexts.
void ClearContextStates();

bool ParseContextReport(CResponse& report, Cursor& line);
bool ParseFirstContextActivated(CResponse& report, Cursor& line);
bool ParseFirstContextDeactivated(CResponse& report, Cursor& line);
bool ParsePacketDomainEvent(CResponse& report, Cursor& line);

// The modem answers a deactivation at once, but only its report tells that the context is gone. So a send rule marks
// the context, and a reply rule takes that report as the reply; it gives false for what comes before.
void MarkContextDeactivation(const CCommand& command);
[[nodiscard]] bool AwaitContextDeactivation(const SentCommand& command, CResponse& reply);

}  // namespace vantor
