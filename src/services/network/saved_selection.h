// The user's last choice of network, kept for when the modem has forgotten it.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// In the terms of +COPS.
struct NetworkSelection {
    bool manual = false;
    std::optional<DWORD> format;
    std::optional<DWORD> technology;
    std::string operatorText;  // checked for a quoted field; empty in automatic mode
    DWORD numeric = 0;         // of the last selection that named a network by its code
    std::string command;       // as it was queued; empty until there has been a selection
};

extern Guarded<NetworkSelection> g_savedSelection;

// Queues the saved command again, ahead of ordinary ones. False when there is none.
bool ResendNetworkSelection();

// Selects the same network again after the SIM has been unblocked.
void RegisterAsSelected();

}  // namespace vantor
