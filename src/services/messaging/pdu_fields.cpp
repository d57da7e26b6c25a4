#include "services/messaging/pdu_fields.h"

#include "core/util/address.h"
#include "core/util/strings.h"

namespace vantor {
namespace {

struct FlagBit {
    MessageType type;
    BYTE bit;
    DWORD flag;
};

constexpr FlagBit kFlagBits[] = {
    {MessageType::Deliver, 0x04, MessageFlag::MoreToSend},
    {MessageType::Deliver, 0x20, MessageFlag::ReportIndicated},
    {MessageType::Deliver, 0x40, MessageFlag::Header},
    {MessageType::Deliver, 0x80, MessageFlag::ReplyPath},
    {MessageType::Submit, 0x04, MessageFlag::RejectDuplicates},
    {MessageType::Submit, 0x20, MessageFlag::ReportRequested},
    {MessageType::Submit, 0x40, MessageFlag::Header},
    {MessageType::Submit, 0x80, MessageFlag::ReplyPath},
    {MessageType::StatusReport, 0x04, MessageFlag::MoreToSend},
    {MessageType::StatusReport, 0x20, MessageFlag::AnswersCommand},
    {MessageType::StatusReport, 0x40, MessageFlag::Header},
    {MessageType::Command, 0x20, MessageFlag::ReportRequested},
    {MessageType::Command, 0x40, MessageFlag::Header},
};

// TP-MMS is set when there are no more messages.
constexpr bool IsInverted(const FlagBit& row) {
    return row.flag == MessageFlag::MoreToSend;
}

constexpr BYTE kExtensionBit = 0x80;
constexpr int kAddressTypeShift = 4;
constexpr std::string_view kSemiOctets = "0123456789*#abc";
constexpr BYTE kFiller = 0xF;

// This sender spells its name with a logo's characters.
constexpr BYTE kAmbrelLogo[] = {0x40, 0x4D, 0x64, 0xD3, 0x50, 0x00};

// By ProtocolId.
constexpr BYTE kProtocolIds[] = {0x00, 0x00, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A,
                                 0x2B, 0x2C, 0x2D, 0x30, 0x31, 0x32, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E,
                                 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x5F, 0x7D, 0x7E, 0x7F};
static_assert(std::size(kProtocolIds) == Raw(ProtocolId::SimDownload) + 1);

// By DeliveryStatus.
constexpr BYTE kStatuses[] = {0xFF, 0x00, 0x01, 0x02, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x60, 0x61, 0x62,
                              0x63, 0x64, 0x65, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49};
static_assert(std::size(kStatuses) == Raw(DeliveryStatus::ReservedCompleted));

// For any other octet, by its high nibble.
constexpr DeliveryStatus kStatusGroups[] = {
    DeliveryStatus::ReservedCompleted, DeliveryStatus::CentreCompleted,   DeliveryStatus::ReservedStillTrying,
    DeliveryStatus::CentreStillTrying, DeliveryStatus::ReservedPermanent, DeliveryStatus::CentrePermanent,
    DeliveryStatus::ReservedGivenUp,   DeliveryStatus::CentreGivenUp,
};

template <class Index>
std::optional<Index> IndexOf(ByteView table, BYTE octet) {
    const auto found = std::ranges::find(table, octet);
    return found == table.end() ? std::nullopt : std::optional{static_cast<Index>(found - table.begin())};
}

void PutFromTable(PduWriter& pdu, ByteView table, DWORD index) {
    if (pdu.Require(index < table.size())) pdu.Put(table[index]);
}

void DecodeTypeOfAddress(BYTE octet, AddressRecord& address) {
    if (const auto type = static_cast<AddressType>(octet >> kAddressTypeShift & 0x7);
        type <= AddressType::Abbreviated) {
        address.type = type;
        address.params |= AddressRecord::kType;
    }
    if (!HasPlan(address.type)) return;
    address.plan = ToClient(kNumberingPlans, octet & 0xF).value_or(NumberingPlan::Unknown);
    address.params |= AddressRecord::kPlan;
}

std::optional<BYTE> EncodeTypeOfAddress(const AddressRecord& address) {
    if (!(address.params & AddressRecord::kType) || address.type > AddressType::Abbreviated) return std::nullopt;
    const DWORD type = kExtensionBit | Raw(address.type) << kAddressTypeShift;
    if (!HasPlan(address.type)) return type;
    const auto plan = ToModem(kNumberingPlans, address.plan);
    if (!(address.params & AddressRecord::kPlan) || !plan) return std::nullopt;
    return type | *plan;
}

// The count decides where the digits end: the high half of the last octet of an odd number is no digit, whatever it
// holds (3GPP TS 23.040 clause 9.1.2.5).
bool DecodeDigits(ByteView octets, std::size_t semiOctets, std::span<WCHAR> text) {
    std::size_t length = 0;
    std::size_t taken = 0;
    for (const BYTE octet : octets) {
        for (const int nibble : {octet & 0xF, octet >> 4}) {
            if (taken++ == semiOctets) return true;
            if (nibble == kFiller) continue;
            if (length + 1 == text.size()) return false;
            text[length++] = static_cast<WCHAR>(kSemiOctets[nibble]);
        }
    }
    return true;
}

// Every whole septet counts, also where the length was rounded down. Only seven spare bits need the length to tell
// them from an '@'.
std::size_t NameLength(std::size_t octets, std::size_t semiOctets) {
    const bool endsInSpareSeptet = octets % 7 == 0 && semiOctets % 2 != 0;
    return octets * 8 / 7 - (endsInSpareSeptet ? 1 : 0);
}

bool DecodeName(ByteView octets, std::size_t semiOctets, std::span<WCHAR> text) {
    const auto name = std::ranges::equal(octets, kAmbrelLogo)
                          ? u"Ambrel"
                          : DecodeToUnicode(Encoding::GsmPacked, AsText(octets), NameLength(octets.size(), semiOctets));
    if (name) SafeCopyW(text, *name);
    return name.has_value();
}

struct AddressValue {
    Bytes octets;
    std::size_t semiOctets = 0;
};

// Whatever is no digit is left out, except 'D': that one can be dialled, but has no semi-octet.
std::optional<AddressValue> EncodeDigits(std::u16string_view text) {
    AddressValue value;
    for (char digit : WideToLatin1(text)) {
        if (digit == 'D') return std::nullopt;
        if (digit >= 'A' && digit <= 'C') digit += 'a' - 'A';
        const std::size_t nibble = kSemiOctets.find(digit);
        if (nibble == std::string_view::npos) continue;
        if (value.semiOctets++ % 2 == 0) {
            value.octets.push_back(static_cast<BYTE>(kFiller << 4 | nibble));
        } else {
            value.octets.back() = static_cast<BYTE>(nibble << 4 | (value.octets.back() & 0xF));
        }
    }
    return value;
}

std::optional<AddressValue> EncodeName(std::u16string_view text) {
    const auto septets = EncodeFromUnicode(Encoding::GsmUnpacked, text);
    if (!septets) return std::nullopt;
    return AddressValue{PackSeptets(AsBytes(*septets)), (septets->size() * 7 + 3) / 4};
}

}  // namespace

DWORD DecodeMessageFlags(MessageType type, BYTE firstOctet) {
    DWORD flags = 0;
    for (const FlagBit& row : kFlagBits) {
        if (row.type == type && HasAll(firstOctet, row.bit) != IsInverted(row)) flags |= row.flag;
    }
    return flags;
}

BYTE EncodeMessageFlags(MessageType type, DWORD flags) {
    BYTE firstOctet = 0;
    for (const FlagBit& row : kFlagBits) {
        if (row.type == type && HasAll(flags, row.flag) != IsInverted(row)) firstOctet |= row.bit;
    }
    return firstOctet;
}

bool DecodeAddressField(ByteReader& pdu, AddressForm form, AddressRecord& address) {
    address.cbSize = sizeof address;
    BYTE length = 0;
    if (!pdu.Read(length)) return false;
    if (length == 0) return form == AddressForm::ServiceCentre || pdu.Skip(1);

    const std::size_t semiOctets = form == AddressForm::ServiceCentre ? (length - 1) * 2 : length;
    BYTE typeOfAddress = 0;
    ByteView value;
    if (!pdu.Read(typeOfAddress) || !pdu.ReadBytes((semiOctets + 1) / 2, value)) return false;
    DecodeTypeOfAddress(typeOfAddress, address);
    address.params |= AddressRecord::kAddress;
    return address.type == AddressType::Alphanumeric ? DecodeName(value, semiOctets, address.address)
                                                     : DecodeDigits(value, semiOctets, address.address);
}

void EncodeAddressField(PduWriter& pdu, AddressForm form, const AddressRecord& address) {
    const auto typeOfAddress = EncodeTypeOfAddress(address);
    const auto text = FieldText(address.address);
    if (!pdu.Require(typeOfAddress && text && (address.params & AddressRecord::kAddress))) return;
    const auto value = address.type == AddressType::Alphanumeric ? EncodeName(*text) : EncodeDigits(*text);
    if (!pdu.Require(value.has_value())) return;

    pdu.Put(form == AddressForm::ServiceCentre ? value->octets.size() + 1 : value->semiOctets);
    pdu.Put(*typeOfAddress);
    pdu.PutBytes(value->octets);
}

void SkipIndicatorExtensions(ByteReader& pdu, BYTE first) {
    for (BYTE last = first; (last & kExtensionBit) && pdu.Read(last);) {
    }
}

bool DecodeProtocolId(ByteReader& pdu, ProtocolId& protocolId) {
    BYTE octet = 0;
    if (!pdu.Read(octet)) return false;
    const bool withoutInterworking = octet < 0x20 || (octet >= 0x80 && octet <= 0xBF);
    protocolId = withoutInterworking ? ProtocolId::Plain
                                     : IndexOf<ProtocolId>(kProtocolIds, octet).value_or(ProtocolId::Unknown);
    return true;
}

void EncodeProtocolId(PduWriter& pdu, ProtocolId protocolId) {
    PutFromTable(pdu, kProtocolIds, Raw(protocolId));
}

bool DecodeMessageStatus(ByteReader& pdu, DeliveryStatus& status) {
    BYTE octet = 0;
    if (!pdu.Read(octet) || octet / 16U >= std::size(kStatusGroups)) return false;
    status = IndexOf<DeliveryStatus>(kStatuses, octet).value_or(kStatusGroups[octet / 16]);
    return true;
}

void EncodeMessageStatus(PduWriter& pdu, DeliveryStatus status) {
    PutFromTable(pdu, kStatuses, Raw(status));
}

}  // namespace vantor
