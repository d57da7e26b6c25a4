// Card-reader mode: the radio is off, and a car kit uses the SIM through the Bluetooth SIM access profile.
#pragma once

#include "radio/reports.h"

namespace vantor {

extern std::atomic<bool> g_bInCRMode;
// The modem has reported that it can act as a card reader. A reset of the radio clears it.
extern std::atomic<bool> g_fSAPRadioIsReady;

// Holds the caller while the phone leaves the network.
HRESULT EnterCardReaderMode(CRilInstanceHandle& instance);
// The caller gets two completions; the result is the id of the second, which ends the whole change.
HRESULT ExitCardReaderMode(CRilInstanceHandle& instance);

bool ParseCardReaderReady(CResponse& report, Cursor& line);

// A follow-up: the modem has entered or left the mode.
void FollowCardReaderMode(const CCommand& command, const CResponse& response);

// While the SIM is lent out, the error numbers for a missing or failed SIM become those for a busy one.
DWORD FakeSimBusy(DWORD errorNumber);

}  // namespace vantor
