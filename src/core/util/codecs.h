// Between the clients' UTF-16 and the forms in which the modem and the SIM exchange text.
#pragma once

#include <array>

#include "core/util/basics.h"

namespace vantor {

enum class Encoding : DWORD {
    GsmPacked = 0,  // in a quoted field: the bytes of a SIM alpha identifier
    GsmPackedHex = 1,
    GsmUnpacked = 2,
    GsmUnpackedHex = 3,
    Ucs2Hex = 4,
    Utf8 = 5,
};

inline constexpr std::size_t kNoLimit = std::string_view::npos;

// Hexadecimal text. It is written in upper case and read in either; unless checked, what is no digit reads as 0.

inline constexpr std::string_view kDecimalDigits = "0123456789";
inline constexpr std::string_view kHexDigits = "0123456789ABCDEFabcdef";

// Each character's value as a digit, and for a character that is no digit a mark above every value.
inline constexpr BYTE kNoHexDigit = 0x10;
inline constexpr BYTE kHexDigitMask = kNoHexDigit - 1;
inline constexpr auto kHexDigitValues = [] {
    std::array<BYTE, 256> values{};
    values.fill(kNoHexDigit);
    for (std::size_t i = 0; i < kHexDigits.size(); ++i) values[kHexDigits[i]] = i < 16 ? i : i - 6;
    return values;
}();

inline BYTE HexDigitValue(char digit) {
    return kHexDigitValues[static_cast<BYTE>(digit)] & kHexDigitMask;
}

inline bool IsHexDigit(char character) {
    return kHexDigitValues[static_cast<BYTE>(character)] != kNoHexDigit;
}

inline BYTE HexPairToByte(char high, char low) {
    return static_cast<BYTE>(HexDigitValue(high) << 4 | HexDigitValue(low));
}

inline char HexDigitOfNibble(unsigned nibble) {
    return kHexDigits[nibble & 0xF];
}

Bytes HexToBytes(std::string_view hex);  // an odd last digit is ignored
// For a PDU, where a character read as 0 would make another message: nothing when any character is no digit, or
// when the digits do not pair up.
std::optional<Bytes> CheckedHexToBytes(std::string_view hex);
std::string BytesToHex(ByteView bytes);
std::u16string HexToUnicodeString(std::string_view hex);  // four digits a character

// The GSM default alphabet of 3GPP TS 23.038.

inline constexpr BYTE kGsmEscape = 0x1B;

// An accented letter without a code of its own takes that of the plain letter.
std::optional<BYTE> UnicodeToGsmChar(WCHAR character);
// Unpacked characters, with the escapes to the extension table. A code that the extension table lacks, and an escape
// with nothing behind it, give a blank; a byte above 0x7F gives '?'.
std::u16string GsmToUnicode(ByteView codes);
std::u16string GsmHexToUnicode(std::string_view hex);
std::size_t CountGsmEscapePairs(Encoding encoding, std::string_view hex);

// Seven bits a character, least significant first. Unpacking n octets gives n * 8 / 7 characters.
Bytes PackSeptets(ByteView septets);
Bytes UnpackSeptets(ByteView octets);

// Whole texts. The result is cut to the limit, except that UTF-8 which does not fit is refused, as is an unknown
// encoding and malformed UTF-8. A character without a GSM code becomes '?'.
std::optional<std::string> EncodeFromUnicode(Encoding encoding, std::u16string_view text,
                                             std::size_t maxBytes = kNoLimit);
std::optional<std::u16string> DecodeToUnicode(Encoding encoding, std::string_view encoded,
                                              std::size_t maxCharacters = kNoLimit);

// How many characters a length that the modem gives for that encoding may stand for.
std::optional<DWORD> ScaleLengthForEncoding(Encoding encoding, DWORD length);

// SIM alpha identifiers (ETSI TS 102 221 annex A). Cut the 0xFF fill off before decoding. One in the GSM alphabet is
// read with its escapes, as GsmToUnicode reads it.

enum class Ucs2Fallback : bool { No, Yes };  // without it, a character that has no GSM code is left out
enum class QuoteSafe : bool { No, Yes };     // with it, the double quote and the codes below 0x20 count as none

std::optional<std::u16string> DecodeSimAlphaId(ByteView bytes);
Bytes EncodeSimAlphaUcs2(std::u16string_view text);
Bytes EncodeSimAlphaGsm(std::u16string_view text, Ucs2Fallback fallback, QuoteSafe quoteSafe);
std::string EncodeSimAlphaHex(std::u16string_view text, Ucs2Fallback fallback);

// The content of a quoted field: an alpha identifier, plain or as hex, or UCS-2 as hex, or UTF-8.
std::optional<std::u16string> DecodeTextByEncoding(Encoding encoding, std::string_view encoded);
std::optional<std::string> EncodeTextByEncoding(Encoding encoding, std::u16string_view text, Ucs2Fallback fallback);

}  // namespace vantor
