// The driver's one copy of the SIM's PIN, which it enters again when the modem has restarted. Three wrong entries
// block a SIM, so a PIN is kept only from the moment the SIM accepts it until anything casts doubt on it.
#pragma once

#include "core/reply_slot.h"

namespace vantor {

// An empty text drops the PIN.
void StoreProtectedPIN(std::string_view pin);
std::optional<std::string> LoadProtectedPIN();

// The ready mask as it was when the modem last restarted. Whoever restores the modem's state sets it.
extern std::atomic<DWORD> g_dwReadyMaskBeforeRestart;

// Queues the kept PIN as an initialisation command, if there is one and that mask has Ready::SimUnlocked.
void ReenterKeptPin(DWORD readyMaskBefore);

// A result rule, so an entry that a further restart takes out of the queue unsent casts no doubt on the PIN.
void DropPinIfReentryFailed(const CCommand& command, const CResponse& response);

// A result rule: a change or an unblocking of the PIN by a dialled service string (3GPP TS 22.030), also one in a raw
// command, keeps the new PIN once the modem accepts it, as the change request does; PIN2 is never kept. A refusal
// leaves the kept PIN as it was, and a lost answer drops it, since the SIM may have taken the new one.
void KeepPinChangedByServiceString(const CCommand& command, const CResponse& response);

// A result rule: a modem that has come back refuses to switch on without the PIN.
void ReenterPinIfRadioOnNeedsIt(const CCommand& command, const CResponse& response);

// A PIN has been accepted, at that tick. The next network selection clears the flag.
extern std::atomic<bool> g_fPinAcceptedPending;
extern std::atomic<DWORD> g_dwPinAcceptedTick;

// The reply rule that sets them.
void NotePinAccepted(const SentCommand& command, const CResponse& reply);

}  // namespace vantor
