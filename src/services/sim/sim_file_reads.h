// The driver keeps copies of some of the SIM's files. Whoever reads one of them brings the copy up to date.
#pragma once

#include "core/command.h"
#include "services/sim/sim_response.h"

namespace vantor {

// A "+CRSM: " reply as a RILSIMRESPONSE.
HRESULT ParseSendRestrictedSimCmd(Cursor reply, Blob& result);

}  // namespace vantor
