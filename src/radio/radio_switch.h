// The radio going on and off, and the modem coming and going.
#pragma once

#include "core/response.h"

namespace vantor {

// The modem has come back: if switching it on then fails for want of the PIN, the kept one is entered.
extern std::atomic<bool> g_fReenterPinOnRadioOn;

// A result rule: what follows from a successful change of the equipment state.
void FollowRadioSwitch(const CCommand& command, const CResponse& response);

// The platform's word that the modem has gone, and that it is back.
void OnRadioRemoved();
void OnRadioPresent();

}  // namespace vantor
