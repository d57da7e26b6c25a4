// The user data of every type of message: its length, header and text (3GPP TS 23.040 clause 9.2.3.24).
#pragma once

#include "services/messaging/pdu_fields.h"

namespace vantor {

// Fills `data`, which is part of the message, and adds its bits to the message's params. It fails only when the PDU is
// shorter than the length says; a header that is longer than the data leaves both header and text empty.
[[nodiscard]] bool ParseMsgHeaderAndBody(ByteReader& pdu, Alphabet alphabet, MessageRecord& message, UserData& data);

void EncodeUserData(PduWriter& pdu, const DataCodingRecord& coding, const MessageRecord& message, const UserData& data);

// As much of the header as its length says.
inline ByteView HeaderOf(const UserData& data) {
    return ByteReader(data.header).First(data.headerLength).Rest();
}

}  // namespace vantor
