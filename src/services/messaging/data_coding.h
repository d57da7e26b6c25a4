// The data coding schemes of short messages and of cell broadcast (3GPP TS 23.038 clauses 4 and 5).
#pragma once

#include "services/messaging/pdu_fields.h"

namespace vantor {

// Whatever is reserved reads as the default alphabet, as the standard asks: failing would lose the message.
[[nodiscard]] bool DecodeDataCoding(ByteReader& pdu, DataCodingRecord& coding);
void EncodeDataCoding(PduWriter& pdu, const DataCodingRecord& coding);

// The two schemes of a page whose text starts with its language.
inline constexpr BYTE kLanguageThenDefaultText = 0x10;
inline constexpr BYTE kLanguageThenUcs2Text = 0x11;

DataCodingRecord DecodeCbDataCoding(BYTE octet);

inline Alphabet AlphabetOf(const DataCodingRecord& coding) {
    return coding.params & DataCodingRecord::kAlphabet ? coding.alphabet : Alphabet::Default;
}

// The one that the receiver is told. A message to be discarded has the default alphabet, whatever its record says.
Alphabet AnnouncedAlphabet(const DataCodingRecord& coding);

}  // namespace vantor
