// The time stamps and validity periods of a TPDU (3GPP TS 23.040 clauses 9.2.3.11 and 9.2.3.12).
#pragma once

#include "services/messaging/pdu_fields.h"

namespace vantor {

// Gives UTC, or nothing for a date, time or zone that does not exist (month 0, 30 February, 15 hours east). Fails only
// when the stamp is not all there.
[[nodiscard]] bool DecodeTimeStamp(ByteReader& pdu, std::optional<CalendarTime>& time);
void EncodeTimeStamp(PduWriter& pdu, const CalendarTime& time);

// Nothing only for an absolute time that does not exist; a duration is always there, if perhaps empty.
[[nodiscard]] bool DecodeValidity(ByteReader& pdu, ValidityFormat format, std::optional<CalendarTime>& validity);
// The duration is rounded up to the next one that the octet can stand for.
void EncodeRelativeValidity(PduWriter& pdu, const CalendarTime& duration);

}  // namespace vantor
