/*
 * Checks the cursor that parses modem answers: plain, signed, hex and fixed-point numbers,
 * strings, ranges and lists turned into flags. Most number and list reads go through one
 * table-driven helper, which compares both the value and the text left over.
 */
#include "core/util/cursor.h"

#include <gmock/gmock.h>

namespace vantor::test {
namespace {

using ::testing::ElementsAre;

// A read gives the value and leaves the rest; or fails, and then must have moved nothing.
struct NumberCase {
    std::string_view text;
    std::optional<DWORD> value;
    std::string_view rest = {};
};

// A failing row needs no rest, because the cursor is then compared with the whole text.
void Check(const auto& read, std::initializer_list<NumberCase> cases) {
    for (const auto& [text, expected, rest] : cases) {
        Cursor cursor(text);
        DWORD value = 0;
        EXPECT_EQ(read(cursor, value) ? std::optional{value} : std::nullopt, expected) << text;
        EXPECT_EQ(cursor.Rest(), expected ? rest : text) << text;
    }
}

TEST(Cursor, Numbers) {
    Check([](Cursor& c, DWORD& v) { return c.ReadDecimal(v); },
          {{"  12 ,", 12, ","}, {"007", 7}, {" x", {}}, {"", {}}});
    Check([](Cursor& c, DWORD& v) { return c.ReadDecimal(v, LeadingZeros::Refused); }, {{"0,", 0, ","}, {"007", {}}});
    Check([](Cursor& c, DWORD& v) { return c.ReadDecimalBelow(6, v); }, {{"5", 5}, {"6", {}}});
    Check([](Cursor& c, DWORD& v) { return c.ReadDecimalAbove(6, v); }, {{"7", 7}, {"6", {}}});
    // The signed result is written into the same 32 bits, so -5 appears as 0xFFFFFFFB.
    Check([](Cursor& c, DWORD& v) { return c.ReadSignedDecimal(reinterpret_cast<LONG&>(v)); },
          {{"-5", 0xFFFFFFFB}, {"-", {}}});
    // Unlike the decimal read, this one skips no blanks: one after the number is left over and one
    // before it is an error.
    Check([](Cursor& c, DWORD& v) { return c.ReadHex(v); }, {{"1b2C ", 0x1B2C, " "}, {"G", {}}, {" 1", {}}});
    Check([](Cursor& c, DWORD& v) { return c.ParseQuotedHexField(v); },
          {{"\"00C3\",", 0xC3, ","}, {"\"\"", 0}, {"\"C3", {}}, {"\"x\"", {}}, {"C3", {}}});
}

TEST(Cursor, FixedPoint) {
    // The result has 16 fraction bits: 12.5 * 65536 is 0xC8000, and 0.1 gives 6553.6, cut to 6553.
    // Digits too small to count must not disturb the value.
    Check([](Cursor& c, DWORD& v) { return c.ReadFixedPoint(v); }, {{"12.5,", 0xC8000, ","},
                                                                    {"12.50 ,", 0xC8000, ","},
                                                                    {"12,", 0xC0000, ","},
                                                                    {"0.1", 6553},
                                                                    {"1.250000000000000000001", 0x14000},
                                                                    {".5", {}}});
}

TEST(Cursor, AQuotedStringIsRefusedButAnUnquotedOneCutWhenTooLong) {
    // Four characters of room refuse a quoted string of three, but keep three of an unquoted one.
    char field[4];
    EXPECT_TRUE(Cursor("\"ab\"").ReadQuotedString(field));
    EXPECT_STREQ(field, "ab");
    EXPECT_FALSE(Cursor("\"abc\"").ReadQuotedString(field));
    EXPECT_FALSE(Cursor("\"a").ReadQuotedString(field));

    Cursor cursor("abcde,f");
    EXPECT_TRUE(cursor.ReadUntilChar(',', field));
    EXPECT_STREQ(field, "abc");
    // The part that was cut off is passed over too, so parsing can go on at the comma.
    EXPECT_EQ(cursor.Rest(), ",f");
    EXPECT_FALSE(Cursor("abc").ReadUntilChar(',', field));
}

TEST(Cursor, RangesAndLists) {
    std::vector<Range> ranges;
    EXPECT_TRUE(Cursor("1-3,5,2x)").ReadRangeList(ranges, 10));
    // An x stands for any digit, so 2x covers 20 to 29.
    EXPECT_THAT(ranges, ElementsAre(Range{1, 3}, Range{5, 5}, Range{20, 29}));

    Range range{};
    EXPECT_TRUE(Cursor("(1-250)").ReadRange(range));
    EXPECT_EQ(range, (Range{1, 250}));
    EXPECT_FALSE(Cursor("(1,2)").ReadRange(range));

    static constexpr ValueFlagRow kValues[] = {{0, 0x1}, {2, 0x2}, {7, 0x4}};
    // The value 0 sets 0x1 and the range takes in 7 but not 2, which gives 0x5. A list that
    // matches no row succeeds with 0.
    Check([](Cursor& c, DWORD& v) { return c.ReadValueListFlags(kValues, v); },
          {{"(0,3-4294967295)", 0x5}, {"(1)", 0}, {"(0,)", {}}, {"(0", {}}});
    static constexpr StringFlagRow kNames[] = {{"ME", 0x1}, {"SM", 0x2}};
    Check([](Cursor& c, DWORD& v) { return c.ReadQuotedListFlags(kNames, v); },
          {{R"(("SM","XX"),)", 0x2, ","}, {"(SM)", {}}});
}

}  // namespace
}  // namespace vantor::test
