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

inline bool AtLineEnd(const Cursor& line) {
    return line.LooksAt(kCrLf);
}

}  // namespace vantor
