// The driver keeps copies of some of the SIM's files. Whoever reads one of them brings the copy up to date.
#pragma once

#include "core/command.h"
#include "services/sim/sim_response.h"

namespace vantor {

// A send rule: notes which of these files the command reads, if any.
void MarkSimFileRead(const CCommand& command);

// A "+CRSM: " reply as a RILSIMRESPONSE.
HRESULT ParseSendRestrictedSimCmd(Cursor reply, Blob& result);

// A parser of a write's reply that also does `written` once the SIM has taken the write. A refusal, an ERROR or no
// answer at all leave things as they were.
ReplyParser OnceWritten(ReplyParser parser, std::function<void()> written);

// A command of the driver's own whose reply goes through that parser, or through the one given.
void QueueOwnSimCommand(std::string text, CmdOpt options = CmdOpt::None,
                        ReplyParser parser = ParseSendRestrictedSimCmd);

}  // namespace vantor
