// The voice mailbox's files on the SIM.
#pragma once

#include "core/rules.h"

namespace vantor {

// After a restart of the modem, no answer with the mailbox's name is on its way any more.
void ResetMailboxAlpha();

// A follow-up, before the reply is parsed: it may hold the mailbox's name.
void MarkMailboxAlpha(const CCommand& command, const CResponse& response);
// For the bytes of every answer from the SIM.
void TakeMailboxAlpha(ByteView record);

}  // namespace vantor
