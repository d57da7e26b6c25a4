// The time stamps and validity periods of a TPDU (3GPP TS 23.040 clauses 9.2.3.11 and 9.2.3.12).
#pragma once

#include "services/messaging/pdu_fields.h"

namespace vantor {

// Gives UTC; fails for a date or time that does not exist.
[[nodiscard]] bool DecodeTimeStamp(ByteReader& pdu, CalendarTime& time);
void EncodeTimeStamp(PduWriter& pdu, const CalendarTime& time);

[[nodiscard]] bool DecodeValidity(ByteReader& pdu, ValidityFormat format, CalendarTime& validity);
// The duration is rounded up to the next one that the octet can stand for.
void EncodeRelativeValidity(PduWriter& pdu, const CalendarTime& duration);

}  // namespace vantor
