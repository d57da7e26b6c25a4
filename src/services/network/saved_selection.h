// The user's choice of network: the one being made, and the last one that the modem took, kept for when the modem has
// forgotten it.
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

// The last that a client asked for, from when it is queued: the network may refuse it before the modem answers.
extern Guarded<NetworkSelection> g_requestedSelection;

// The modem has taken this one. Only such a selection is made again: the phone stays where it is registered when the
// network refuses one.
void KeepAcceptedSelection(NetworkSelection selection);

// Queues the kept command again, ahead of ordinary ones. False when there is none.
bool ResendNetworkSelection();

// Selects the kept network again after the SIM has been unblocked.
void RegisterAsSelected();

}  // namespace vantor
