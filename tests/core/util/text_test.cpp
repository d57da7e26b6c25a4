/*
 * Checks the text helpers around modem traffic: formatting and logging, cutting UTF-8, vetting
 * outside text before it goes into a command, converting addresses both ways and judging SIM
 * status words. Input that does not fit a rule is refused or cut to a fixed length, and the cases
 * mark where each limit lies.
 */
#include "core/util/address.h"
#include "core/util/command_text.h"
#include "core/util/debug_log.h"
#include "core/util/sim_status.h"
#include "core/util/strings.h"
#include "support/phone.h"

namespace vantor::test {
namespace {

using Text = PlatformTest;

TEST_F(Text, Formatting) {
    // The conversion decides how the 32 bits are read, so -1 prints as 4294967295 under %u, and
    // 0xFFFFFFFF as -1 under %d.
    EXPECT_EQ(Format("%u %d %02d:%3u %04X %x %c %%", -1, 0xFFFFFFFF, 7, 7, 0xABC, 255, 'z'),
              "4294967295 -1 07:  7 0ABC ff z %");
    EXPECT_EQ(Format("%s %S %hs %.2s", u"é", "narrow", std::u16string(u"wide"), "cut"), "é narrow wide cu");
    const FormatArgument number[] = {DWORD{1}};
    // An argument of the wrong kind, or one too few, empties the whole result.
    EXPECT_EQ(FormatList("%s", number), "");
    EXPECT_EQ(FormatList("%u%u", number), "");
    EXPECT_EQ(MakePrintableForLog("AT\r\n\x1A\xFF"), "AT<cr><lf>[1a][ff]");
}

TEST_F(Text, ADebugLineHasItsZonesPrefixAndIsCut) {
    DebugPrint("Name: %s", std::string(600, 'x'));
    // The 511 characters include the prefix, so fewer than 511 of the 600 remain.
    EXPECT_THAT(Journal(Kind::Debug), ElementsAre(AllOf(StartsWith("[D:RIL] Name: xx"), SizeIs(511))));
}

TEST_F(Text, ACutFallsBetweenCharacters) {
    // One, two, three and four bytes a character.
    const std::pair<std::size_t, std::string_view> cases[] = {
        {0, ""}, {1, "a"}, {3, "ab"}, {4, "abé"}, {6, "abé"}, {7, "abé€"}, {10, "abé€"}, {11, "abé€😀"}, {20, "abé€😀"},
    };
    // The text takes 1 + 1 + 2 + 3 + 4 = 11 bytes. A budget of 3 would split the é, so only "ab"
    // is kept.
    for (const auto& [budget, kept] : cases) EXPECT_EQ(CutAtCharacter("abé€😀", budget), kept) << budget;
    EXPECT_EQ(CutAtCharacter("ab\x80\x80\x80\x80\x80", 4), "ab\x80\x80") << "no character to keep whole";
}

TEST_F(Text, OutsideTextCannotEndItsFieldOrItsLine) {
    // Each flag says whether the text is accepted in that kind of field. A semicolon would end an
    // unquoted field, but inside quotes it is harmless, which is why 1,"a;b" passes as a list
    // only.
    const struct {
        std::string_view text;
        bool quoted, unquoted, list;
    } cases[] = {
        {"plain, text", true, true, true},      {"a;b", true, false, false},  {"a\rATD1", false, false, false},
        {"a\x1A", false, false, false},         {"1\"", false, false, false}, {"1,\"a;b\"", false, false, true},
        {"\"a\";D1;\"\"", false, false, false},
    };
    for (const auto& [text, quoted, unquoted, list] : cases) {
        EXPECT_EQ(CheckOutsideText(text, Field::Quoted).has_value(), quoted) << text;
        EXPECT_EQ(CheckOutsideText(text, Field::Unquoted).has_value(), unquoted) << text;
        EXPECT_EQ(CheckOutsideText(text, Field::ParameterList).has_value(), list) << text;
    }
    EXPECT_EQ(CheckOutsideText(u"\u010D", Field::Quoted), "?");  // not its low byte, which is CR
    const char unterminated[] = {'1', '2'};
    // The array has no terminator, so the field is refused.
    EXPECT_FALSE(CheckOutsideField(unterminated, Field::Quoted));
}

TEST_F(Text, AddressesFromTheModem) {
    // The type of address splits into bits: 0x91 is type 1 with plan 1, and the plus is then
    // dropped from the text. Under 0x89 the type is 0 and the plus stays. The type bits of 0xF1
    // yield neither type nor plan, so only the address is marked present. 300 digits are cut to
    // 255.
    const struct {
        std::string number;
        BYTE typeOfAddress;
        Encoding encoding;
        DWORD params, type, plan;
        std::u16string address;
    } cases[] = {
        {"+4912", 0x91, Encoding::GsmPackedHex, 7, 1, 1, u"4912"},
        {"+4912", 0x89, Encoding::GsmPackedHex, 7, 0, 5, u"+4912"},
        {"12", 0xF1, Encoding::GsmPackedHex, 4, 0, 0, u"12"},
        {"C8329BFD06", 0xD0, Encoding::GsmPackedHex, 5, 5, 0, u"Hello"},
        {"002B0031", 0x80, Encoding::Ucs2Hex, 7, 1, 1, u"1"},
        {std::string(300, '1'), 0x82, Encoding::GsmPackedHex, 5, 0, 0, std::u16string(255, u'1')},
    };
    for (const auto& c : cases) {
        AddressRecord record;
        ASSERT_TRUE(BuildAddress(c.number, c.typeOfAddress, record, c.encoding));
        EXPECT_EQ(std::tuple(record.cbSize, record.params, Raw(record.type), Raw(record.plan)),
                  std::tuple(528U, c.params, c.type, c.plan));
        EXPECT_EQ(record.address, c.address);
    }
}

TEST_F(Text, AddressesForTheModem) {
    AddressRecord record{.params = 7,
                         .type = AddressType::International,
                         .plan = NumberingPlan::Telephony,
                         .address = u"+49 (30)-1?\";"};
    // Blanks, brackets, the hyphen, the quote and the semicolon disappear, and the question mark
    // becomes D.
    EXPECT_EQ(GetAddressDialTextAndTOA(record)->text, "+49301D");
    EXPECT_EQ(GetAddressDialTextAndTOA(record)->typeOfAddress, 0x91);

    record.type = AddressType::Alphanumeric;
    EXPECT_FALSE(GetAddressDialTextAndTOA(record));
    record.type = AddressType::National;
    // The plan field still holds a value, but its flag is now missing from params, and that alone
    // makes the conversion fail.
    record.params = AddressRecord::kType | AddressRecord::kAddress;
    EXPECT_FALSE(GetAddressDialTextAndTOA(record));
}

TEST_F(Text, SimStatusWords) {
    // 92 0X reports success after X internal retries, so 05 passes, while 10 lies outside that
    // range.
    EXPECT_EQ(SimStatusWordsToResult(0x92, 0x05), S_OK);
    EXPECT_EQ(SimStatusWordsToResult(0x92, 0x10), HRESULT(0x81000912));
    EXPECT_EQ(SimStatusWordsToResult(0x98, 0x04), HRESULT(0x8100005C));
    EXPECT_TRUE(IsSimElementaryFileId(0x6F07));
    // The low 16 bits match the valid identifier above, so the whole number has to be compared.
    EXPECT_FALSE(IsSimElementaryFileId(0x16F07));
}

}  // namespace
}  // namespace vantor::test
