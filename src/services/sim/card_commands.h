// The requests that reach the card itself rather than one of its files.
#pragma once

#include "core/command.h"
#include "core/util/buffers.h"

namespace vantor {

// Completes with the SIM's answer as hexadecimal digits in UTF-16, without a terminator.
HRESULT RILDrv_SendSimCmd(CRilInstanceHandle& instance, InputView apdu);
HRESULT RILDrv_GetATR(CRilInstanceHandle& instance);

}  // namespace vantor
