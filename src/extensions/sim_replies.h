// The replies to the modem's own commands for access to the card.
#pragma once

#include "core/command.h"

namespace vantor {

// Both give a RILSIMRESPONSE with the response bytes behind it.
HRESULT ParseISIMR(Cursor reply, Blob& result);
HRESULT ParsePHSM(Cursor reply, Blob& result);

HRESULT ParseISIMA(Cursor reply, Blob& result);

}  // namespace vantor
