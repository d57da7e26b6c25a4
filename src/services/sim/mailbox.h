// The voice mailbox's files on the SIM: its name, the second line's number, and the waiting messages.
#pragma once

#include "core/response.h"

namespace vantor {

// The mailbox's name. After a restart of the modem, no answer with it is on its way any more.
void ResetMailboxAlpha();
// A follow-up, before the reply is parsed: it may hold that name.
void MarkMailboxAlpha(const CCommand& command, const CResponse& response);

// With EnablePPCLine2VMN. The platform only ever asks for record 1; on line 2 it is given record 2, if there is one.
bool UsesLine2Mailbox();
// The driver learns whether there is from these: one before every command is sent, and a result rule.
void MarkLine2MailboxRead(const CCommand& command);
void FollowLine2Mailbox(const CCommand& command, const CResponse& response);

// For the bytes of every answer from the SIM.
void LearnFromMailboxRecord(ByteView record);

// Makes the count in a record for EF_MWIS agree with its voice-mail flag.
void SetVoiceMailCount(std::span<BYTE> record);

// A follow-up: one network's SIMs flag messages on a second line that the phone was told not to offer.
void HideLine2VoiceMail(const CCommand& command, CResponse& response);

}  // namespace vantor
