#include "services/calls/party_fields.h"

#include "core/util/address.h"

namespace vantor {

bool TypedField::ToAddress(AddressRecord& address) const {
    return BuildAddress(text.value(), type.value(), address);
}

SubAddressRecord TypedField::ToSubAddress() const {
    return BuildSubAddress(text.value(), type.value());
}

bool ReadTypedField(Cursor& line, TypedField& field) {
    constexpr std::size_t kMaxLength = 256;
    constexpr DWORD kOctetValues = 256;
    field = {};
    if (std::string_view text; line.ReadQuotedString(text, kMaxLength)) field.text = text;
    if (!line.MatchComma()) return false;
    if (DWORD type = 0; line.ReadDecimalBelow(kOctetValues, type)) field.type = static_cast<BYTE>(type);
    return true;
}

}  // namespace vantor
