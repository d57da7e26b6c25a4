// The phone's own number. On the test network it tells which kind of test SIM is in the phone.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// Setting it ends the attempts to read the number from the SIM.
extern std::atomic<bool> g_fOwnerNumberKnown;

void apSaveOwnerNumber(std::string_view number);

// The kind of test SIM with which the phone answers every call by itself.
bool IsAutoPickUpTestSIM();

// Reads the number from the SIM in the background, unless that is under way already.
void StartOwnerNumberThread();

}  // namespace vantor
