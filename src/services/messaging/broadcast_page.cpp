#include "services/messaging/broadcast_page.h"

#include "core/util/codecs.h"
#include "services/messaging/data_coding.h"

namespace vantor {
namespace {

constexpr std::size_t kPageTextOctets = 82;

// By the two top bits of the serial number.
constexpr GeographicalScope kScopes[] = {GeographicalScope::CellImmediate, GeographicalScope::Network,
                                         GeographicalScope::LocationArea, GeographicalScope::Cell};

bool ParseCbHeader(ByteReader& octets, BroadcastFields& page, BYTE& coding) {
    WORD serialNumber = 0;
    WORD messageId = 0;
    BYTE pages = 0;
    if (!octets.ReadBigEndian(serialNumber) || !octets.ReadBigEndian(messageId) || !octets.Read(coding) ||
        !octets.Read(pages)) {
        return false;
    }
    page.scope = kScopes[serialNumber >> 14];
    page.messageCode = serialNumber >> 4 & 0x3FF;
    page.updateNumber = serialNumber & 0xF;
    page.messageId = messageId;
    page.coding = DecodeCbDataCoding(coding);
    page.pageNumber = pages >> 4;
    page.totalPages = pages & 0xF;
    if (page.pageNumber == 0 || page.totalPages == 0) page.pageNumber = page.totalPages = 1;
    return true;
}

// The language is two letters: in the default alphabet with a CR behind them, or in two octets in front of UCS-2.
std::optional<Bytes> TextWithoutLanguage(ByteReader octets, BYTE coding) {
    if (coding == kLanguageThenDefaultText) {
        const Bytes unpacked = UnpackSeptets(octets.Rest());
        ByteReader septets(unpacked);
        return septets.Skip(3) ? std::optional{PackSeptets(septets.Rest())} : std::nullopt;
    }
    if (coding == kLanguageThenUcs2Text && !octets.Skip(2)) return std::nullopt;
    return Bytes(octets.Rest().begin(), octets.Rest().end());
}

WCHAR HomeScreenCharacter(BYTE code) {
    const bool shown = IsOneOf(static_cast<char>(code), '!', '#', '%', '&') || (code >= '(' && code <= '?') ||
                       (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    return shown ? code : u' ';
}

}  // namespace

std::optional<MessageRecord> ParseCellBroadcastPDU(std::string_view hex) {
    const auto all = CheckedHexToBytes(hex);
    if (!all) return std::nullopt;
    ByteReader octets(*all);
    MessageRecord message;
    BroadcastFields& page = message.broadcast;
    BYTE coding = 0;
    const auto text = ParseCbHeader(octets, page, coding) ? TextWithoutLanguage(octets, coding) : std::nullopt;
    if (!text) return std::nullopt;

    const ByteView kept = ByteReader(*text).First(sizeof page.text).Rest();
    std::ranges::copy(kept, page.text);
    page.textLength = kept.size();
    message.type = MessageType::Broadcast;
    message.params = MessageRecord::kType | MessageRecord::kCoding | MessageRecord::kBroadcastFields |
                     MessageRecord::kTextLength | MessageRecord::kText;
    return message;
}

HomeScreenTextRecord HomeScreenTextOf(const BroadcastFields& page) {
    HomeScreenTextRecord record;
    static_assert(kPageTextOctets * 8 / 7 < std::extent_v<decltype(record.text)>);
    std::ranges::transform(UnpackSeptets(std::span(page.text).first(kPageTextOctets)), record.text,
                           HomeScreenCharacter);
    return record;
}

}  // namespace vantor
