#include "core/util/codecs.h"

#include <algorithm>

#include "core/util/buffers.h"
#include "core/util/value_map.h"

namespace vantor {
namespace {

constexpr std::u16string_view kGsmAlphabet =
    u"@£$¥èéùìòÇ\nØø\rÅåΔ_ΦΓΛΩΠΨΣΘΞ ÆæßÉ !\"#¤%&'()*+,-./0123456789:;<=>?"
    u"¡ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÑÜ§¿abcdefghijklmnopqrstuvwxyzäöñüà";
static_assert(kGsmAlphabet.size() == 128);

constexpr std::u16string_view kAccentedLetters = u"ÀÁÂÃÈÊËÌÍÎÏÒÓÔÕÙÚÛÝáâãçêëíîïóôõúûýÿ";
constexpr std::u16string_view kNearestLetters = u"AAAAEEEIIIIOOOOUUUYaaaÇeeiiiooouuyy";
static_assert(kAccentedLetters.size() == kNearestLetters.size());

constexpr Mapping<BYTE, WCHAR> kGsmExtension[] = {
    {0x0A, u'\n'}, {0x14, u'^'}, {0x28, u'{'}, {0x29, u'}'}, {0x2F, u'\\'},
    {0x3C, u'['},  {0x3D, u'~'}, {0x3E, u']'}, {0x40, u'|'}, {0x65, u'€'},
};

// The first byte of an alpha identifier that is not in the GSM alphabet.
constexpr BYTE kAlphaUcs2 = 0x80;
constexpr BYTE kAlphaShortBase = 0x81;
constexpr BYTE kAlphaLongBase = 0x82;

Bytes ToGsmCodes(std::u16string_view text) {
    Bytes codes;
    for (const WCHAR character : text) codes.push_back(UnicodeToGsmChar(character).value_or('?'));
    return codes;
}

// Without the extension table: the escape's place holds a blank.
WCHAR GsmToUnicodeChar(BYTE code) {
    return code < kGsmAlphabet.size() ? kGsmAlphabet[code] : u'?';
}

std::u16string FromGsmCodes(ByteView codes) {
    std::u16string text;
    for (const BYTE code : codes) text += GsmToUnicodeChar(code);
    return text;
}

Bytes ToUcs2(std::u16string_view text) {
    Bytes bytes;
    for (const WCHAR character : text) bytes.insert(bytes.end(), {BYTE(character >> 8), BYTE(character)});
    return bytes;
}

std::u16string FromUcs2(ByteReader bytes) {
    std::u16string text;
    for (WORD character = 0; bytes.ReadBigEndian(character);) text += WCHAR{character};
    return text;
}

// Seven spare bits would read as '@', so they are filled with CR; a real CR in that place is doubled so that it is
// not taken for the fill (3GPP TS 23.038 clause 6.1.2.3.1).
Bytes PackWithFill(Bytes codes) {
    const bool endsInFullOctet = !codes.empty() && codes.size() % 8 == 0;
    if (codes.size() % 8 == 7 || (endsInFullOctet && codes.back() == '\r')) codes.push_back('\r');
    return PackSeptets(codes);
}

// Each UCS-2 character on its own, surrogates too, as the modem expects.
std::string Ucs2ToUtf8(std::u16string_view text) {
    std::string bytes;
    for (const WCHAR c : text) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
        } else {
            bytes += {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
        }
    }
    return bytes;
}

std::optional<std::u16string> Utf8ToUcs2(ByteReader bytes, std::size_t maxCharacters) {
    std::u16string text;
    for (BYTE lead = 0; text.size() < maxCharacters && bytes.Read(lead);) {
        const int length = std::countl_one(lead);
        if (!IsOneOf(length, 0, 2, 3)) return std::nullopt;
        unsigned character = lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            BYTE next = 0;
            if (!bytes.Read(next) || (next & 0xC0) != 0x80) return std::nullopt;
            character = character << 6 | (next & 0x3F);
        }
        text += static_cast<WCHAR>(character);
    }
    return text;
}

// A count, a base and characters that are either GSM codes or, with bit 7 set, offsets from the base.
std::optional<std::u16string> DecodeAlphaWithBase(BYTE form, ByteReader bytes) {
    BYTE count = 0;
    BYTE shortBase = 0;
    WORD base = 0;
    if (!bytes.Read(count)) return std::nullopt;
    if (!(form == kAlphaShortBase ? bytes.Read(shortBase) : bytes.ReadBigEndian(base))) return std::nullopt;
    if (bytes.AtEnd()) return std::nullopt;
    if (form == kAlphaShortBase) base = static_cast<WORD>(shortBase << 7);

    std::u16string text;
    for (const BYTE code : bytes.First(count).Rest()) {
        text += code & 0x80 ? static_cast<WCHAR>(base + (code & 0x7F)) : GsmToUnicodeChar(code);
    }
    return text;
}

// Each pair of digits becomes a byte. What is given back holds kNoHexDigit when a character of a pair is no digit.
BYTE PairsToBytes(std::string_view hex, Bytes& bytes) {
    bytes.resize(hex.size() / 2);
    BYTE marks = 0;
    const char* pair = hex.data();  // there are as many whole pairs as bytes
    for (BYTE& byte : bytes) {
        const BYTE high = kHexDigitValues[static_cast<BYTE>(pair[0])];
        const BYTE low = kHexDigitValues[static_cast<BYTE>(pair[1])];
        marks |= high | low;
        byte = static_cast<BYTE>((high & kHexDigitMask) << 4 | (low & kHexDigitMask));
        pair += 2;
    }
    return marks;
}

}  // namespace

Bytes HexToBytes(std::string_view hex) {
    Bytes bytes;
    std::ignore = PairsToBytes(hex, bytes);
    return bytes;
}

// A message is long: each character is looked at once, as it is turned into its value.
std::optional<Bytes> CheckedHexToBytes(std::string_view hex) {
    Bytes bytes;
    if (hex.size() % 2 != 0 || PairsToBytes(hex, bytes) & kNoHexDigit) return std::nullopt;
    return bytes;
}

std::string BytesToHex(ByteView bytes) {
    std::string hex;
    for (const BYTE byte : bytes) hex += {HexDigitOfNibble(byte >> 4), HexDigitOfNibble(byte)};
    return hex;
}

std::u16string HexToUnicodeString(std::string_view hex) {
    return FromUcs2(ByteReader(HexToBytes(hex)));
}

std::optional<BYTE> UnicodeToGsmChar(WCHAR character) {
    if (const std::size_t accented = kAccentedLetters.find(character); accented != std::u16string_view::npos) {
        character = kNearestLetters[accented];
    }
    // From the back, because the escape's place holds a blank too.
    const std::size_t code = kGsmAlphabet.rfind(character);
    if (code == std::u16string_view::npos) return std::nullopt;
    return static_cast<BYTE>(code);
}

std::u16string GsmToUnicode(ByteView codes) {
    std::u16string text;
    ByteReader reader(codes);
    for (BYTE code = 0; reader.Read(code);) {
        const bool extended = code == kGsmEscape && reader.Read(code);
        text += extended ? ToClient(kGsmExtension, code).value_or(u' ') : GsmToUnicodeChar(code);
    }
    return text;
}

std::u16string GsmHexToUnicode(std::string_view hex) {
    return GsmToUnicode(HexToBytes(hex));
}

std::size_t CountGsmEscapePairs(Encoding encoding, std::string_view hex) {
    return encoding == Encoding::GsmPackedHex ? hex.size() / 2 - GsmHexToUnicode(hex).size() : 0;
}

Bytes PackSeptets(ByteView septets) {
    Bytes octets;
    unsigned bits = 0;
    int count = 0;
    for (const BYTE septet : septets) {
        bits |= (septet & 0x7FU) << count;
        for (count += 7; count >= 8; count -= 8, bits >>= 8) octets.push_back(static_cast<BYTE>(bits));
    }
    if (count > 0) octets.push_back(static_cast<BYTE>(bits));
    return octets;
}

Bytes UnpackSeptets(ByteView octets) {
    Bytes septets;
    unsigned bits = 0;
    int count = 0;
    for (const BYTE octet : octets) {
        bits |= unsigned{octet} << count;
        for (count += 8; count >= 7; count -= 7, bits >>= 7) septets.push_back(bits & 0x7F);
    }
    return septets;
}

std::optional<std::string> EncodeFromUnicode(Encoding encoding, std::u16string_view text, std::size_t maxBytes) {
    const auto plain = [&](const Bytes& bytes) { return std::string(AsText(bytes).substr(0, maxBytes)); };
    const auto hex = [&](const Bytes& bytes) { return BytesToHex(ByteReader(bytes).First(maxBytes / 2).Rest()); };
    switch (encoding) {
        case Encoding::GsmPacked: return plain(PackWithFill(ToGsmCodes(text)));
        case Encoding::GsmPackedHex: return hex(PackWithFill(ToGsmCodes(text)));
        case Encoding::GsmUnpacked: return plain(ToGsmCodes(text));
        case Encoding::GsmUnpackedHex: return hex(ToGsmCodes(text));
        case Encoding::Ucs2Hex: return hex(ToUcs2(text.substr(0, maxBytes / 4)));
        case Encoding::Utf8:
            if (std::string bytes = Ucs2ToUtf8(text); bytes.size() <= maxBytes) return bytes;
    }
    return std::nullopt;
}

std::optional<std::u16string> DecodeToUnicode(Encoding encoding, std::string_view encoded, std::size_t maxCharacters) {
    const auto cut = [&](const std::u16string& text) { return text.substr(0, maxCharacters); };
    switch (encoding) {
        case Encoding::GsmPacked: return cut(FromGsmCodes(UnpackSeptets(AsBytes(encoded))));
        case Encoding::GsmPackedHex: return cut(FromGsmCodes(UnpackSeptets(HexToBytes(encoded))));
        case Encoding::GsmUnpacked: return cut(FromGsmCodes(AsBytes(encoded)));
        case Encoding::GsmUnpackedHex: return cut(FromGsmCodes(HexToBytes(encoded)));
        case Encoding::Ucs2Hex: return cut(HexToUnicodeString(encoded));
        case Encoding::Utf8: return Utf8ToUcs2(ByteReader(AsBytes(encoded)), maxCharacters);
    }
    return std::nullopt;
}

std::optional<DWORD> ScaleLengthForEncoding(Encoding encoding, DWORD length) {
    switch (encoding) {
        case Encoding::GsmPacked:
        case Encoding::Utf8: return length * 2;
        case Encoding::GsmPackedHex: return length;
        case Encoding::Ucs2Hex: return length / 2;
        default: return std::nullopt;
    }
}

std::optional<std::u16string> DecodeSimAlphaId(ByteView bytes) {
    ByteReader reader(bytes);
    BYTE form = 0;
    if (!reader.Read(form)) return std::u16string();
    if (form == kAlphaUcs2) return FromUcs2(reader);
    if (IsOneOf(form, kAlphaShortBase, kAlphaLongBase)) return DecodeAlphaWithBase(form, reader);
    // The SIM's alphabet is the whole default alphabet, its extension table included (3GPP TS 31.102 annex A).
    return GsmToUnicode(bytes);
}

Bytes EncodeSimAlphaUcs2(std::u16string_view text) {
    Bytes bytes = ToUcs2(text);
    bytes.insert(bytes.begin(), kAlphaUcs2);
    return bytes;
}

Bytes EncodeSimAlphaGsm(std::u16string_view text, Ucs2Fallback fallback, QuoteSafe quoteSafe) {
    Bytes codes;
    for (const WCHAR character : text) {
        const auto code = UnicodeToGsmChar(character);
        if (code && (quoteSafe == QuoteSafe::No || (*code >= ' ' && *code != '"'))) {
            codes.push_back(*code);
        } else if (fallback == Ucs2Fallback::Yes) {
            return EncodeSimAlphaUcs2(text);
        }
    }
    return codes;
}

std::string EncodeSimAlphaHex(std::u16string_view text, Ucs2Fallback fallback) {
    return BytesToHex(EncodeSimAlphaGsm(text, fallback, QuoteSafe::No));
}

std::optional<std::u16string> DecodeTextByEncoding(Encoding encoding, std::string_view encoded) {
    switch (encoding) {
        case Encoding::GsmPacked: return DecodeSimAlphaId(AsBytes(encoded));
        case Encoding::GsmPackedHex: return DecodeSimAlphaId(HexToBytes(encoded));
        case Encoding::Ucs2Hex:
        case Encoding::Utf8: return DecodeToUnicode(encoding, encoded);
        default: return std::nullopt;
    }
}

std::optional<std::string> EncodeTextByEncoding(Encoding encoding, std::u16string_view text, Ucs2Fallback fallback) {
    switch (encoding) {
        case Encoding::GsmPacked: return std::string(AsText(EncodeSimAlphaGsm(text, fallback, QuoteSafe::Yes)));
        case Encoding::GsmPackedHex: return EncodeSimAlphaHex(text, fallback);
        case Encoding::Ucs2Hex:
        case Encoding::Utf8: return EncodeFromUnicode(encoding, text);
        default: return std::nullopt;
    }
}

}  // namespace vantor
