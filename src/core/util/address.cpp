#include "core/util/address.h"

#include <algorithm>

#include "core/util/strings.h"

namespace vantor {
namespace {

constexpr BYTE kExtensionBit = 0x80;
constexpr int kTypeShift = 4;
constexpr std::string_view kDialable = "1234567890*#+ABCD,TPp!Ww@";

bool EncodesNumbers(Encoding encoding) {
    return IsOneOf(encoding, Encoding::GsmUnpackedHex, Encoding::Ucs2Hex, Encoding::Utf8);
}

void SetTypeAndPlan(BYTE typeOfAddress, AddressRecord& record) {
    const auto type = static_cast<AddressType>(typeOfAddress >> kTypeShift & 0x7);
    if (type > AddressType::Abbreviated) return;
    record.type = type;
    record.params |= AddressRecord::kType;
    if (const auto plan = ToClient(kNumberingPlans, typeOfAddress & 0xF); plan && HasPlan(type)) {
        record.plan = *plan;
        record.params |= AddressRecord::kPlan;
    }
}

}  // namespace

bool BuildAddress(std::string_view number, BYTE typeOfAddress, AddressRecord& record, Encoding encoding) {
    record = {.cbSize = sizeof record};
    SetTypeAndPlan(typeOfAddress, record);

    if (record.type != AddressType::Alphanumeric && !EncodesNumbers(encoding)) {
        if (record.type == AddressType::International && number.starts_with('+')) number.remove_prefix(1);
        SafeCopyW(record.address, AnsiToWide(number));
    } else {
        auto text = DecodeToUnicode(encoding, number, std::size(record.address) - 1);
        if (!text) return false;
        if (text->starts_with(u'+')) {
            text->erase(0, 1);
            record.type = AddressType::International;
            record.plan = NumberingPlan::Telephony;
            record.params |= AddressRecord::kPlan;
        }
        SafeCopyW(record.address, *text);
    }
    record.params |= AddressRecord::kAddress;
    return true;
}

SubAddressRecord BuildSubAddress(std::string_view text, DWORD type) {
    SubAddressRecord record{
        .cbSize = sizeof record, .params = SubAddressRecord::kType | SubAddressRecord::kSubAddress, .type = type};
    SafeCopyW(record.subAddress, AnsiToWide(text));
    return record;
}

std::optional<DialText> GetAddressDialTextAndTOA(const AddressRecord& record, Encoding encoding) {
    const auto field = FieldText(record.address);
    const auto plan = ToModem(kNumberingPlans, record.plan);
    if (!HasAll(record.params, AddressRecord::kType | AddressRecord::kPlan | AddressRecord::kAddress) ||
        !HasPlan(record.type) || !plan || !field) {
        return std::nullopt;
    }

    // The SIM's wild digit, shown as '?', is 'D' to the modem.
    std::u16string number(*field);
    std::ranges::replace(number, u'?', u'D');
    std::optional<std::string> text = FilterAllowedChars(WideToLatin1(number), kDialable);
    if (EncodesNumbers(encoding)) text = EncodeFromUnicode(encoding, AnsiToWide(*text));
    if (!text) return std::nullopt;
    return DialText{*text, static_cast<BYTE>(kExtensionBit | Raw(record.type) << kTypeShift | *plan)};
}

std::optional<DialText> GetAddressNumberAndType(const SubAddressRecord& record) {
    const auto text = FieldText(record.subAddress);
    if (!HasAll(record.params, SubAddressRecord::kType | SubAddressRecord::kSubAddress) || !text) return std::nullopt;
    return DialText{WideToLatin1(*text), static_cast<BYTE>(record.type)};
}

AlphaName ReadAlphaName(Cursor& line, std::span<WCHAR> name) {
    if (line.ReadQuotedText(Encoding::GsmPackedHex, name)) return AlphaName::Read;
    std::string_view passed;
    return line.ReadQuotedString(passed) ? AlphaName::Passed : AlphaName::Missing;
}

}  // namespace vantor
