// The driver's picture of the calls, kept from the modem's call lists and line status.
#pragma once

#include <array>

#include "core/command.h"
#include "vantor/calls.h"

namespace vantor {

HRESULT RILDrv_GetCallList(CRilInstanceHandle& instance);
HRESULT RILDrv_GetLineStatus(CRilInstanceHandle& instance);

HRESULT ParseGetCallList(Cursor reply, Blob& result);
// Only refreshes the table and the counters.
HRESULT ParseCallListForDial(Cursor reply, Blob& result);

// The <mode> of +CLCC and of the call-progress report.
[[nodiscard]] bool ReadCallType(Cursor& text, CallType& type);

// Indexed by call id. A call with a larger id reaches the clients but is not kept.
struct CallTable {
    static constexpr DWORD kSlots = 10;

    std::array<std::optional<CallInfoRecord>, kSlots> calls;
    std::array<bool, kSlots> listed{};  // by the last call list
};

extern Guarded<CallTable> g_callTable;

bool IsCallListed(DWORD callId);

// The call that was ringing has been dealt with.
void StopRinging();
// Calls have ended without a hang-up: by the modem's report of their end, its restart or the radio's switch-off. The
// next call rings from its first ring, and its caller is judged afresh.
void OnCallsEnded();

// Cleared while a call is ringing.
extern std::atomic<bool> g_fDialAllowed;
// The last list held one call, and it was ringing.
extern std::atomic<bool> g_fSingleIncomingCall;

}  // namespace vantor
