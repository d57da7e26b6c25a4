#include "services/messaging/user_data.h"

#include "core/util/debug_log.h"
#include "services/messaging/data_coding.h"
#include "services/messaging/voice_mail_count.h"

namespace vantor {
namespace {

constexpr std::size_t kMaxOctets = 140;

// TP-UDL counts units: septets in the default alphabet, octets in any other.
class Units {
public:
    explicit Units(Alphabet alphabet)
        : m_bits(alphabet == Alphabet::Default ? 7 : 8), m_perCharacter(alphabet == Alphabet::Ucs2 ? 2 : 1) {}

    [[nodiscard]] std::size_t OfOctets(std::size_t octets) const { return (octets * 8 + m_bits - 1) / m_bits; }
    [[nodiscard]] std::size_t ToOctets(std::size_t units) const { return (units * m_bits + 7) / 8; }
    [[nodiscard]] std::size_t OfCharacters(std::size_t characters) const { return characters * m_perCharacter; }
    [[nodiscard]] std::size_t ToCharacters(std::size_t units) const { return units / m_perCharacter; }

    // The text behind a header starts at the next whole unit.
    [[nodiscard]] unsigned FillBitsAfter(std::size_t octets) const { return OfOctets(octets) * m_bits - octets * 8; }

private:
    unsigned m_bits;
    unsigned m_perCharacter;
};

// Packed text is one stream of bits, from bit 0 of its first octet. These drop and insert bits at its start.

void ShiftBitsOut(std::span<BYTE> octets, unsigned count) {
    unsigned next = 0;
    for (auto octet = octets.rbegin(); octet != octets.rend(); ++octet) {
        next = std::exchange(*octet, static_cast<BYTE>((next << 8 | *octet) >> count));
    }
}

void ShiftBitsIn(std::span<BYTE> octets, unsigned count) {
    unsigned previous = 0;
    for (BYTE& octet : octets)
        previous = std::exchange(octet, static_cast<BYTE>(octet << count | previous >> (8 - count)));
}

void ReadHeader(ByteReader& octets, MessageRecord& message, UserData& data) {
    BYTE length = 0;
    ByteView header;
    if (!octets.Read(length) || !octets.ReadBytes(length, header)) {
        DebugPrint("ParseMsgHeaderAndBody: Msg header length is greater than the length of remaining data.");
        octets = {};
        return;
    }
    NoteVoiceMailCount(header);
    data.headerLength = length;
    std::ranges::copy(header, data.header);
    message.params |= MessageRecord::kHeader;
}

// A length octet cannot announce more than the record has room for.
static_assert(sizeof(UserData::header) >= 0xFF && sizeof(UserData::text) >= 0xFF);

}  // namespace

bool ParseMsgHeaderAndBody(ByteReader& pdu, Alphabet alphabet, MessageRecord& message, UserData& data) {
    const Units units(alphabet);
    BYTE length = 0;
    ByteView all;
    if (!pdu.Read(length) || !pdu.ReadBytes(units.ToOctets(length), all)) return false;
    if (length == 0) return true;

    ByteReader octets(all);
    if (message.flags & MessageFlag::Header) ReadHeader(octets, message, data);
    const std::size_t headerOctets = all.size() - octets.Remaining();
    if (units.OfOctets(headerOctets) > length) {
        DebugPrint("ParseMsgHeaderAndBody: Msg data length is less than 0.");
        return true;
    }
    data.textLength = units.ToCharacters(length - units.OfOctets(headerOctets));
    if (data.textLength == 0) return true;

    // Half a UCS-2 character at the end is dropped.
    const ByteView text =
        alphabet == Alphabet::Ucs2 ? octets.First(units.OfCharacters(data.textLength)).Rest() : octets.Rest();
    std::ranges::copy(text, data.text);
    if (const unsigned fill = units.FillBitsAfter(headerOctets))
        ShiftBitsOut(std::span(data.text).first(text.size()), fill);
    message.params |= MessageRecord::kTextLength | MessageRecord::kText;
    return true;
}

void EncodeUserData(PduWriter& pdu, const DataCodingRecord& coding, const MessageRecord& message,
                    const UserData& data) {
    const bool flagged = (message.flags & MessageFlag::Header) && data.headerLength != 0;
    const bool present = HasAll(message.params, MessageRecord::kHeader) && data.headerLength != 0;
    if (!flagged && data.textLength == 0) return pdu.Put(0);
    if (!pdu.Require(flagged == present && data.textLength <= sizeof data.text)) return;
    if (!pdu.Require(!present || data.headerLength < kMaxOctets)) return;
    const Alphabet alphabet = AnnouncedAlphabet(coding);
    if (!pdu.Require(data.textLength == 0 || alphabet == AlphabetOf(coding))) return;

    const Units units(alphabet);
    const std::size_t headerOctets = present ? data.headerLength + 1 : 0;
    const std::size_t textUnits = units.OfCharacters(data.textLength);
    const std::size_t length = units.OfOctets(headerOctets) + textUnits;
    if (!pdu.Require(units.ToOctets(length) <= kMaxOctets)) return;

    pdu.Put(length);
    if (present) {
        pdu.Put(data.headerLength);
        pdu.PutBytes(HeaderOf(data));
    }
    const ByteView packed = std::span(data.text).first(units.ToOctets(textUnits));
    Bytes text(packed.begin(), packed.end());
    text.resize(units.ToOctets(length) - headerOctets);
    ShiftBitsIn(text, units.FillBitsAfter(headerOctets));
    pdu.PutBytes(text);
}

}  // namespace vantor
