#pragma once

#include "core/util/basics.h"

namespace vantor {

// Has the device maker's message program show the text of that number. Each feature names its own numbers.
bool ShowUserMessage(DWORD number);

}  // namespace vantor
