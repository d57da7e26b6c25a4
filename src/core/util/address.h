// Between address records and the number text with its type-of-address octet (3GPP TS 24.008 clause 10.5.4.7).
#pragma once

#include "core/util/codecs.h"
#include "core/util/cursor.h"
#include "core/util/value_map.h"
#include "vantor/address.h"

namespace vantor {

inline constexpr Mapping<DWORD, NumberingPlan> kNumberingPlans[] = {
    {0, NumberingPlan::Unknown},  {1, NumberingPlan::Telephony}, {3, NumberingPlan::Data},   {4, NumberingPlan::Telex},
    {8, NumberingPlan::National}, {9, NumberingPlan::Private},   {10, NumberingPlan::Ermes},
};

constexpr bool HasPlan(AddressType type) {
    return type <= AddressType::National;
}

// The encoding applies to an alphanumeric address, and to any address if it is GsmUnpackedHex, Ucs2Hex or Utf8.
[[nodiscard]] bool BuildAddress(std::string_view number, BYTE typeOfAddress, AddressRecord& record,
                                Encoding encoding = Encoding::GsmPackedHex);
SubAddressRecord BuildSubAddress(std::string_view text, DWORD type);

struct DialText {
    std::string text;
    BYTE typeOfAddress;
};

// The dialable characters of a client's address, which are safe in a quoted field. Nothing unless the record is
// terminated and has an unknown, international or national number with a numbering plan.
std::optional<DialText> GetAddressDialTextAndTOA(const AddressRecord& record,
                                                 Encoding encoding = Encoding::GsmPackedHex);

// How the <alpha> of a reply, the name that it gives a number, was read.
enum class AlphaName {
    Read,
    Passed,  // a whole quoted text that cannot be decoded or does not fit: the number is worth having without it
    Missing,
};
// Every name of a party or an entry is read by this, with nothing of the field changed unless it is read.
[[nodiscard]] AlphaName ReadAlphaName(Cursor& line, std::span<WCHAR> name);

// A client's sub-address and its type; nothing unless both are valid. The text is still outside text.
std::optional<DialText> GetAddressNumberAndType(const SubAddressRecord& record);

}  // namespace vantor
