#pragma once

#include "core/util/codecs.h"
#include "core/util/value_map.h"

namespace vantor {

inline constexpr std::string_view kCrLf = "\r\n";

enum class LeadingZeros { Allowed, Refused };

struct Range {
    DWORD low;
    DWORD high;

    bool operator==(const Range&) const = default;
};

// The reader of the modem's text. A read that succeeds moves the cursor past what it took; one that fails moves
// nothing and leaves its value alone, so that a parser can try the next alternative. Copy the cursor to look ahead.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_rest(text) {}

    [[nodiscard]] std::string_view Rest() const { return m_rest; }
    [[nodiscard]] bool AtEnd() const { return m_rest.empty(); }
    [[nodiscard]] bool LooksAt(std::string_view literal) const { return m_rest.starts_with(literal); }

    [[nodiscard]] bool MatchPrefix(std::string_view literal);
    [[nodiscard]] bool MatchComma() { return MatchPrefix(","); }
    [[nodiscard]] bool MatchCrLf() { return MatchPrefix(kCrLf); }
    // The start of a reply's line: an optional CR LF and then the prefix.
    [[nodiscard]] bool MatchLineStart(std::string_view prefix);

    void SkipOptional(std::string_view literal);
    void SkipOptionalCrLf() { SkipOptional(kCrLf); }
    [[nodiscard]] bool FindAndSkip(std::string_view literal);
    [[nodiscard]] bool SkipPastCrLf() { return FindAndSkip(kCrLf); }
    // Up to, not past, the next CR.
    void SkipToLineEnd();

    // Decimals may have blanks on both sides. Numbers wrap at 32 bits.
    [[nodiscard]] bool ReadDecimal(DWORD& value, LeadingZeros zeros = LeadingZeros::Allowed);
    [[nodiscard]] bool ReadDecimalBelow(DWORD limit, DWORD& value, LeadingZeros zeros = LeadingZeros::Allowed);
    [[nodiscard]] bool ReadDecimalAbove(DWORD limit, DWORD& value, LeadingZeros zeros = LeadingZeros::Allowed);
    [[nodiscard]] bool ReadSignedDecimal(LONG& value);  // refuses leading zeros
    [[nodiscard]] bool ReadHex(DWORD& value, LeadingZeros zeros = LeadingZeros::Allowed);
    [[nodiscard]] bool ReadFixedPoint(DWORD& value);  // "12.5" as 16.16
    [[nodiscard]] bool ParseQuotedHexField(DWORD& value, LeadingZeros zeros = LeadingZeros::Allowed);

    // A decimal that the table knows, as its client value.
    template <class ClientValue, std::size_t N>
    [[nodiscard]] bool ReadMapped(const Mapping<DWORD, ClientValue> (&table)[N], ClientValue& value) {
        Cursor ahead = *this;
        DWORD number = 0;
        const auto mapped = ahead.ReadDecimal(number) ? ToClient(table, number) : std::nullopt;
        if (mapped) value = *mapped;
        return mapped && MoveTo(ahead);
    }

    // The text between two double quotes. One that is longer than `maxLength`, or than the field's size less two,
    // is refused and not cut.
    [[nodiscard]] bool ReadQuotedString(std::string_view& text, std::size_t maxLength = std::string_view::npos);
    [[nodiscard]] bool ReadQuotedString(std::span<char> field);
    // The same, decoded as DecodeTextByEncoding does. It must fit the field with its terminator.
    [[nodiscard]] bool ReadQuotedText(Encoding encoding, std::span<WCHAR> field);

    // The text before the delimiter, on which the cursor then stands. It is cut to fit a field.
    [[nodiscard]] bool ReadUntilChar(char delimiter, std::string_view& text);
    [[nodiscard]] bool ReadUntilChar(char delimiter, std::span<char> field);

    // "(1)" or "(1-3)"
    [[nodiscard]] bool ReadRange(Range& range);
    // "1-3,5,2x", where 2x stands for 20 to 29
    [[nodiscard]] bool ReadRangeList(std::vector<Range>& ranges, std::size_t maxCount);
    // "(0,2-4)" and "("SM","ME")": the flags of all values that the table knows
    [[nodiscard]] bool ReadValueListFlags(std::span<const ValueFlagRow> table, DWORD& flags);
    [[nodiscard]] bool ReadQuotedListFlags(std::span<const StringFlagRow> table, DWORD& flags);

private:
    bool MoveTo(Cursor ahead);
    std::string_view TakeWhile(std::string_view characters);
    bool ReadDigits(DWORD base, LeadingZeros zeros, DWORD& value);
    std::string_view TakeDigits(DWORD base);
    bool ReadListElement(Range& range);

    std::string_view m_rest;
};

}  // namespace vantor
