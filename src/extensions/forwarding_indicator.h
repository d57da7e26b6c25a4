// Writing to the SIM which lines have their calls forwarded, so that the icon survives a change of phone.
#pragma once

#include "core/command.h"

namespace vantor {

HRESULT SetForwardingIndicator(CRilInstanceHandle& instance, DWORD lines);

}  // namespace vantor
