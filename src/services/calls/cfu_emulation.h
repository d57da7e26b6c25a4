// The platform shows the forwarding icon by what it reads from the SIM. With EnableRecordCFUState, the driver stands
// in for the files of a SIM that has none, from the first time that the platform fails to find one.
#pragma once

#include "core/rules.h"

namespace vantor {

// A send rule.
FakeReply EmulateForwardingFiles(const CCommand& command);

// A follow-up.
void BeginForwardingEmulation(const CCommand& command, CResponse& response);

}  // namespace vantor
