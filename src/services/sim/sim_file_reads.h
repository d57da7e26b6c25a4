// The driver keeps copies of some of the SIM's files. Whoever reads one of them brings the copy up to date.
#pragma once

#include "core/command.h"
#include "services/sim/sim_response.h"

namespace vantor {

// A send rule: notes which of these files the command reads, if any.
void MarkSimFileRead(const CCommand& command);

// A "+CRSM: " reply as a RILSIMRESPONSE.
HRESULT ParseSendRestrictedSimCmd(Cursor reply, Blob& result);

// A command of the driver's own whose reply goes through that parser.
void QueueOwnSimCommand(std::string text, CmdOpt options = CmdOpt::None);

}  // namespace vantor
