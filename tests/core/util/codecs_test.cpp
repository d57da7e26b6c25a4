/*
 * Checks the conversions between Unicode and the text forms a modem uses: packed and unpacked GSM
 * 7-bit hex, UCS-2 hex, UTF-8 and SIM alpha identifiers. Text that cannot be converted gives an
 * empty optional.
 */
#include "core/util/codecs.h"

#include <gmock/gmock.h>

namespace vantor::test {
namespace {

using enum Encoding;

TEST(Codecs, Encoding) {
    const struct {
        Encoding encoding;
        std::u16string_view text;
        std::optional<std::string> encoded;
        // UCS-2 hex is cut to whole characters, so a limit of 11 keeps 8 of the 12 digits, while
        // UTF-8 needing 6 bytes fails at 5.
        std::size_t limit = kNoLimit;
    } cases[] = {
        {GsmPackedHex, u"hellohello", "E8329BFD4697D9EC37"},
        {GsmPackedHex, u"1234567", "31D98C56B3DD1A"},      // CR fills the seven spare bits
        {GsmPackedHex, u"1234567\r", "31D98C56B3DD1A0D"},  // a real one there is doubled
        {GsmPackedHex, u"", ""},
        {GsmUnpackedHex, u"a[b éÉÀç@$_Ω", "613F6220051F410900021115"},
        {Ucs2Hex, u"A€B", "004120AC", 11},
        {Utf8, u"aé€", "a\xC3\xA9\xE2\x82\xAC"},
        {Utf8, u"aé€", std::nullopt, 5},
        {Encoding{6}, u"a", std::nullopt},
    };
    for (const auto& [encoding, text, encoded, limit] : cases)
        EXPECT_EQ(EncodeFromUnicode(encoding, text, limit), encoded);
}

TEST(Codecs, Decoding) {
    EXPECT_EQ(DecodeToUnicode(GsmPackedHex, "e8329bfd4697d9ec37"), u"hellohello");
    // Seven octets hold eight septets; the count of 7 leaves out the last, which is fill.
    EXPECT_EQ(DecodeToUnicode(GsmPackedHex, "31D98C56B3DD1A", 7), u"1234567");
    EXPECT_EQ(DecodeToUnicode(GsmUnpackedHex, "001B7F2"), u"@ à");
    EXPECT_EQ(DecodeToUnicode(Ucs2Hex, "004120AC00"), u"A€");
    EXPECT_EQ(DecodeToUnicode(Utf8, "a\xC3\xA9\xE2\x82\xAC"), u"aé€");
    for (const char* malformed : {"\x80", "\xC3", "\xC3z", "\xF0\x9F\x93\x9E"})
        EXPECT_EQ(DecodeToUnicode(Utf8, malformed), std::nullopt);

    EXPECT_EQ(GsmHexToUnicode("1B65311B3C1B01"), u"€1[ ");
    EXPECT_EQ(CountGsmEscapePairs(GsmPackedHex, "1B65311b1B31"), 2U);
}

TEST(Codecs, AlphaIdentifiers) {
    // In the 81 form the byte after the length, shifted left by 7, is the base: 80 gives 0x4000,
    // and 81 adds 1 to make 0x4001. The 82 form carries a full 16-bit base. Either form without
    // characters after its base fails.
    const std::pair<std::string_view, std::optional<std::u16string>> cases[] = {
        {"", u""},
        {"4100", u"A@"},
        {"1B65311B3C", u"\u20AC1["},  // the escape to the extension table
        {"80004120AC00", u"A€"},
        {"8105808182", u"\u4001\u4002"},
        {"810313530095FFFF", u"S@\u0995"},  // a byte below 0x80 is a GSM code, and the fill is not decoded
        {"82020530822DFF", u"\u0532-"},
        {"810180", std::nullopt},
        {"82010530", std::nullopt},
    };
    for (const auto& [hex, text] : cases) EXPECT_EQ(DecodeTextByEncoding(GsmPackedHex, hex), text) << hex;

    EXPECT_EQ(EncodeSimAlphaHex(u"A\"", Ucs2Fallback::Yes), "4122");
    // With the fallback one € moves the whole text to the 80 form; without it the € is dropped.
    EXPECT_EQ(EncodeSimAlphaHex(u"A€", Ucs2Fallback::Yes), "80004120AC");
    EXPECT_EQ(EncodeSimAlphaHex(u"A€", Ucs2Fallback::No), "41");
    EXPECT_EQ(BytesToHex(EncodeSimAlphaGsm(u"A\"", Ucs2Fallback::Yes, QuoteSafe::Yes)), "8000410022");
}

}  // namespace
}  // namespace vantor::test
