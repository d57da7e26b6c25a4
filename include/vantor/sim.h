// The SIM: its files and the commands that reach it.
#pragma once

#include "vantor/types.h"

namespace vantor {

// Notify::SimDataChanged carries one of these, or the id of the file that has changed.
enum class SimDataChange : LONG {
    Everything = -1,
    CallIndicators = -2,  // the forwarding flags, or the mailbox of the current line
    Phonebook = -3,
    Settings = -4,  // the mailbox numbers or the message parameters
};

}  // namespace vantor
