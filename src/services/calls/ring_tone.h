// The ring tone, and the vibration that can take its place.
#pragma once

#include "radio/reports.h"

namespace vantor {

// While the network sends no ringing tone for an outgoing call, the modem asks the phone to play its own.
bool ParseFakeRing(CResponse& report, Cursor& line);

// What the user has chosen for incoming calls.
bool IsRingToneVibrate();
bool IsRingToneSilent();

void StartShortVibrate();

}  // namespace vantor
