// With EnableGetVmailFromRegistry, the driver stands in for a mailbox file that the SIM lacks, and keeps the number
// in the registry.
#pragma once

#include "core/rules.h"

namespace vantor {

// A follow-up: the SIM cannot describe the file, so the client is told of the driver's.
void SupplyMissingMailboxFile(const CCommand& command, CResponse& response);

// A send rule: reads and writes of such a file.
FakeReply EmulateMailbox(const CCommand& command);

}  // namespace vantor
