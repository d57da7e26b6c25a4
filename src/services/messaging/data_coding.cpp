#include "services/messaging/data_coding.h"

#include "services/messaging/broadcast_config.h"

namespace vantor {
namespace {

using Coding = DataCodingRecord;

// The coding groups: the high nibble.
constexpr BYTE kGroupMask = 0xF0;
constexpr BYTE kFirstReservedGroup = 0x80;
constexpr BYTE kWaitingDiscard = 0xC0;
constexpr BYTE kWaitingStore = 0xD0;
constexpr BYTE kWaitingStoreUcs2 = 0xE0;
constexpr BYTE kClassGroup = 0xF0;

// In the general groups.
constexpr BYTE kCompressedBit = 0x20;
constexpr BYTE kHasClassBit = 0x10;
constexpr BYTE kAlphabetMask = 0x0C;
constexpr Mapping<BYTE, Alphabet> kAlphabets[] = {
    {0x00, Alphabet::Default}, {0x04, Alphabet::EightBit}, {0x08, Alphabet::Ucs2}};

constexpr BYTE kClassMask = 0x03;
constexpr Mapping<BYTE, MessageClass> kClasses[] = {
    {0, MessageClass::Class0}, {1, MessageClass::Class1}, {2, MessageClass::Class2}, {3, MessageClass::Class3}};

// In the message-waiting groups. WaitingKind::Other is received but never sent.
constexpr BYTE kActiveBit = 0x08;
constexpr BYTE kKindMask = 0x03;
constexpr Mapping<BYTE, WaitingKind> kWaitingKinds[] = {
    {0, WaitingKind::VoiceMail}, {1, WaitingKind::Fax}, {2, WaitingKind::Email}};

Coding MakeCoding(CodingGroup group, Alphabet alphabet) {
    return {.cbSize = sizeof(Coding), .params = Coding::kType | Coding::kAlphabet, .type = group, .alphabet = alphabet};
}

void AddClass(BYTE octet, Coding& coding) {
    coding.params |= Coding::kMessageClass;
    coding.messageClass = *ToClient(kClasses, octet & kClassMask);
}

Alphabet AlphabetOfClassGroup(BYTE octet) {
    constexpr BYTE kEightBit = 0x04;
    return octet & kEightBit ? Alphabet::EightBit : Alphabet::Default;
}

Coding DecodeGeneral(BYTE octet) {
    Coding coding =
        MakeCoding(CodingGroup::General, ToClient(kAlphabets, octet & kAlphabetMask).value_or(Alphabet::Default));
    if (octet & kCompressedBit) {
        coding.params |= Coding::kFlags;
        coding.flags = Coding::kCompressed;
    }
    if (octet & kHasClassBit) AddClass(octet, coding);
    return coding;
}

Coding DecodeMessageWaiting(BYTE octet) {
    const BYTE group = octet & kGroupMask;
    Coding coding =
        MakeCoding(CodingGroup::MessageWaiting, group == kWaitingStoreUcs2 ? Alphabet::Ucs2 : Alphabet::Default);
    coding.params |= Coding::kFlags | Coding::kIndication;
    coding.flags =
        (group == kWaitingDiscard ? Coding::kDiscard : 0) | (octet & kActiveBit ? Coding::kIndicationActive : 0);
    coding.indication = ToClient(kWaitingKinds, octet & kKindMask).value_or(WaitingKind::Other);
    return coding;
}

std::optional<BYTE> EncodeGeneral(const Coding& coding) {
    auto octet = ToModem(kAlphabets, coding.alphabet);
    if (!(coding.params & Coding::kAlphabet) || !octet) return std::nullopt;
    if ((coding.params & Coding::kFlags) && (coding.flags & Coding::kCompressed)) *octet |= kCompressedBit;
    if (!(coding.params & Coding::kMessageClass)) return octet;

    const auto messageClass = ToModem(kClasses, coding.messageClass);
    if (!messageClass) return std::nullopt;
    return *octet | kHasClassBit | *messageClass;
}

std::optional<BYTE> WaitingGroupOf(const Coding& coding) {
    constexpr Mapping<BYTE, Alphabet> kStoreGroups[] = {{kWaitingStore, Alphabet::Default},
                                                        {kWaitingStoreUcs2, Alphabet::Ucs2}};
    if (!(coding.params & Coding::kFlags)) return std::nullopt;
    if (coding.flags & Coding::kDiscard) return kWaitingDiscard;
    return coding.params & Coding::kAlphabet ? ToModem(kStoreGroups, coding.alphabet) : std::nullopt;
}

std::optional<BYTE> EncodeMessageWaiting(const Coding& coding) {
    const auto group = WaitingGroupOf(coding);
    if (!group || !(coding.params & Coding::kIndication)) return group;

    const auto kind = ToModem(kWaitingKinds, coding.indication);
    if (!kind) return std::nullopt;
    return *group | (coding.flags & Coding::kIndicationActive ? kActiveBit : 0) | *kind;
}

}  // namespace

bool DecodeDataCoding(ByteReader& pdu, Coding& coding) {
    BYTE octet = 0;
    if (!pdu.Read(octet)) return false;
    if (octet < kFirstReservedGroup) {
        coding = DecodeGeneral(octet);
    } else if (octet < kWaitingDiscard) {
        coding = MakeCoding(CodingGroup::General, Alphabet::Default);
    } else if (octet < kClassGroup) {
        coding = DecodeMessageWaiting(octet);
    } else {
        coding = MakeCoding(CodingGroup::MessageClass, AlphabetOfClassGroup(octet));
        AddClass(octet, coding);
    }
    return true;
}

void EncodeDataCoding(PduWriter& pdu, const Coding& coding) {
    if (!pdu.Require((coding.params & Coding::kType) && coding.type != CodingGroup::MessageClass)) return;
    if (!pdu.Require(IsOneOf(coding.type, CodingGroup::General, CodingGroup::MessageWaiting), E_FAIL)) return;
    const auto octet = coding.type == CodingGroup::General ? EncodeGeneral(coding) : EncodeMessageWaiting(coding);
    if (pdu.Require(octet.has_value())) pdu.Put(*octet);
}

Alphabet AnnouncedAlphabet(const Coding& coding) {
    const bool discarded = coding.type == CodingGroup::MessageWaiting && WaitingGroupOf(coding) == kWaitingDiscard;
    return discarded ? Alphabet::Default : AlphabetOf(coding);
}

Coding DecodeCbDataCoding(BYTE octet) {
    constexpr BYTE kGeneralBit = 0x40;
    if (octet >= kClassGroup) {
        Coding coding = MakeCoding(CodingGroup::General, AlphabetOfClassGroup(octet));
        if (octet & kClassMask) AddClass(octet, coding);
        return coding;
    }
    if (octet & kGeneralBit) return DecodeGeneral(octet);

    // The languages behind Czech can be asked for, but clients do not know them on a page.
    const DWORD language = BroadcastLanguageBit(octet) & BroadcastLanguage::All;
    Coding coding =
        MakeCoding(CodingGroup::Language, octet == kLanguageThenUcs2Text ? Alphabet::Ucs2 : Alphabet::Default);
    coding.params |= Coding::kLanguage;
    coding.language = language != 0 ? language : BroadcastLanguage::Unspecified;
    return coding;
}

}  // namespace vantor
