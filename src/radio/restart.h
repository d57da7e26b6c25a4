// Restarting a modem that has fallen silent, and bringing a restarted one back to the state that the clients expect.
#pragma once

#include "core/reply_slot.h"
#include "radio/reports.h"

namespace vantor {

// Asks the platform's radio service for a restart, and waits for it up to ten seconds.
void SafeRebootRadio();
// A result rule, for the request that asks for one.
void RebootRadioIfAsked(const CCommand& command);

// "AT-Command Interpreter ready": the modem has started.
bool ParseModemStart(CResponse& response, Cursor& line);
void RebootRestoreState();
// The same for a modem that comes back from card-reader mode.
void ResendNetworkSetupCmds();

// For ten seconds after a restart, some queries are answered without asking the modem.
bool IsWithinRadioResetWindow();

// Forgets what the driver was in the middle of with the modem.
void ResetRadioHardwareState();

// "DEBUGMSG": the modem asks for that reset, at once or when the SIM has been found blocked.
bool ParseResetRequest(CResponse& report, Cursor& line);
void NotePukRequired();
// A reply rule: after the second kind, the network is selected again once the SIM has been unblocked.
void ReselectAfterPukReset(const SentCommand& command, const CResponse& reply);

}  // namespace vantor
