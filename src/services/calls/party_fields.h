// The fields by which reports and replies name a party: <number>,<type> and <subaddr>,<satype>.
#pragma once

#include "core/util/cursor.h"
#include "vantor/address.h"

namespace vantor {

// A quoted text and the type behind its comma. The modem may leave either empty.
struct TypedField {
    [[nodiscard]] bool IsComplete() const { return text && type; }
    [[nodiscard]] bool HasContent() const { return IsComplete() && !text->empty(); }

    // Both need a complete field.
    [[nodiscard]] bool ToAddress(AddressRecord& address) const;
    [[nodiscard]] SubAddressRecord ToSubAddress() const;

    std::optional<std::string_view> text;
    std::optional<BYTE> type;
};

// False when the comma is missing.
[[nodiscard]] bool ReadTypedField(Cursor& line, TypedField& field);

// <alpha>: the modem's name for the party. One that cannot be decoded is passed over, for the user must still
// learn of the call. True when a name was read into the field.
[[nodiscard]] bool ReadPartyName(Cursor& line, std::span<WCHAR> name);

inline bool AtLineEnd(const Cursor& line) {
    return line.LooksAt(kCrLf);
}

}  // namespace vantor
