// The number of waiting voice mails, on its way from the message that told it to the SIM's message-waiting file.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// Every user-data header replaces the pending count: with its own, or with none.
void NoteVoiceMailCount(ByteView header);

// The pending count, which is then no longer pending.
std::optional<BYTE> TakeVoiceMailCount();

// The first element is a special message indication for voice mail (3GPP TS 23.040 clause 9.2.3.24.2).
bool IndicatesVoiceMail(ByteView header);

}  // namespace vantor
