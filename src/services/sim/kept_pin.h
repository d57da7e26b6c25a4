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

// Ready::SimUnlocked if the SIM has taken the driver's own entry of the kept PIN since the modem last restarted, else
// 0. Such a SIM counts as unlocked for the next restart, also while it is too busy to say READY. Whoever restores the
// modem's state takes it, once for each restart.
DWORD TakeUnlockByKeptPin();

// The radio is off: the SIM counts as unlocked no longer.
void ForgetUnlockByKeptPin();

// Queues the kept PIN as an initialisation command, if there is one and that mask has Ready::SimUnlocked.
void ReenterKeptPin(DWORD readyMaskBefore);

// A result rule, so an entry that a further restart takes out of the queue unsent casts no doubt on the PIN. An OK
// counts as an unlock for the next restart; anything else drops the PIN.
void FollowPinReentry(const CCommand& command, const CResponse& response);

// A change or an unblocking of the PIN that the command's text asks for (core/command_kind), by a request, a tool's
// raw command or a dialled service string, keeps the new PIN once the modem accepts it; PIN2 is never kept. This reply
// rule goes by the modem's own OK, whatever the client is told: a hang-up asked meanwhile turns a dial's OK into an
// abort, but the SIM has taken the new PIN all the same. A refusal changes nothing here. Like every reply rule, it sees
// only the command's own final result, never a probe's behind it. An OK that does not tell whether the SIM took the
// new PIN (keys typed on the keypad) drops the kept one.
void KeepChangedPin(const SentCommand& command, const CResponse& reply);

// A result rule: a lost answer to such a change drops the kept PIN, since the SIM may have taken the new one.
void DropPinIfChangeLost(const CCommand& command, const CResponse& response);

// A result rule: a modem that has come back refuses to switch on without the PIN.
void ReenterPinIfRadioOnNeedsIt(const CCommand& command, const CResponse& response);

// A PIN has been accepted, at that tick. The next network selection clears the flag.
extern std::atomic<bool> g_fPinAcceptedPending;
extern std::atomic<DWORD> g_dwPinAcceptedTick;

// The reply rule that sets them.
void NotePinAccepted(const SentCommand& command, const CResponse& reply);

}  // namespace vantor
