#include "core/util/cursor.h"

#include <algorithm>

#include "core/util/strings.h"

namespace vantor {
namespace {

constexpr std::string_view kQuote = "\"";

}  // namespace

bool Cursor::MoveTo(Cursor ahead) {
    *this = ahead;
    return true;
}

// The sets are a few characters long: looking through one in place costs less than a call of memchr for each character.
std::string_view Cursor::TakeWhile(std::string_view characters) {
    const auto isInSet = [characters](char character) {
        return std::ranges::find(characters, character) != characters.end();
    };
    const std::string_view taken(m_rest.begin(), std::ranges::find_if_not(m_rest, isInSet));
    m_rest.remove_prefix(taken.size());
    return taken;
}

std::string_view Cursor::TakeDigits(DWORD base) {
    const auto isDigit = [base](char c) { return base == 16 ? IsHexDigit(c) : c >= '0' && c <= '9'; };
    const std::string_view taken(m_rest.begin(), std::ranges::find_if_not(m_rest, isDigit));
    m_rest.remove_prefix(taken.size());
    return taken;
}

bool Cursor::MatchPrefix(std::string_view literal) {
    if (!LooksAt(literal)) return false;
    m_rest.remove_prefix(literal.size());
    return true;
}

bool Cursor::MatchLineStart(std::string_view prefix) {
    Cursor ahead = *this;
    ahead.SkipOptionalCrLf();
    return ahead.MatchPrefix(prefix) && MoveTo(ahead);
}

void Cursor::SkipOptional(std::string_view literal) {
    if (LooksAt(literal)) m_rest.remove_prefix(literal.size());
}

bool Cursor::FindAndSkip(std::string_view literal) {
    const std::size_t position = m_rest.find(literal);
    if (position == std::string_view::npos) return false;
    m_rest.remove_prefix(position + literal.size());
    return true;
}

void Cursor::SkipToLineEnd() {
    m_rest.remove_prefix(std::min(m_rest.find('\r'), m_rest.size()));
}

bool Cursor::ReadDigits(DWORD base, LeadingZeros zeros, DWORD& value) {
    Cursor ahead = *this;
    const std::string_view digits = ahead.TakeDigits(base);
    if (digits.empty() || (zeros == LeadingZeros::Refused && digits.size() > 1 && digits.front() == '0')) return false;
    value = 0;
    for (const char digit : digits) value = value * base + HexDigitValue(digit);
    return MoveTo(ahead);
}

bool Cursor::ReadDecimal(DWORD& value, LeadingZeros zeros) {
    Cursor ahead = *this;
    ahead.TakeWhile(" ");
    if (!ahead.ReadDigits(10, zeros, value)) return false;
    ahead.TakeWhile(" ");
    return MoveTo(ahead);
}

bool Cursor::ReadDecimalBelow(DWORD limit, DWORD& value, LeadingZeros zeros) {
    Cursor ahead = *this;
    DWORD number = 0;
    if (!ahead.ReadDecimal(number, zeros) || number >= limit) return false;
    value = number;
    return MoveTo(ahead);
}

bool Cursor::ReadDecimalAbove(DWORD limit, DWORD& value, LeadingZeros zeros) {
    Cursor ahead = *this;
    DWORD number = 0;
    if (!ahead.ReadDecimal(number, zeros) || number <= limit) return false;
    value = number;
    return MoveTo(ahead);
}

bool Cursor::ReadSignedDecimal(LONG& value) {
    Cursor ahead = *this;
    const bool negative = ahead.MatchPrefix("-");
    DWORD magnitude = 0;
    if (!ahead.ReadDecimal(magnitude, LeadingZeros::Refused)) return false;
    value = static_cast<LONG>(negative ? 0 - magnitude : magnitude);
    return MoveTo(ahead);
}

bool Cursor::ReadHex(DWORD& value, LeadingZeros zeros) {
    return ReadDigits(16, zeros, value);
}

bool Cursor::ReadFixedPoint(DWORD& value) {
    constexpr int kFractionBits = 16;
    DWORD whole = 0;
    if (!ReadDecimal(whole)) return false;

    DWORD fraction = 0;
    if (MatchPrefix(".")) {
        TakeWhile(" ");
        const std::string_view digits = TakeWhile(kDecimalDigits);
        TakeWhile(" ");
        // Dividing from the last digit to the first is exact for any length.
        std::for_each(digits.rbegin(), digits.rend(),
                      [&](char digit) { fraction = (fraction + (HexDigitValue(digit) << kFractionBits)) / 10; });
    }
    value = (whole << kFractionBits) + fraction;
    return true;
}

bool Cursor::ParseQuotedHexField(DWORD& value, LeadingZeros zeros) {
    Cursor ahead = *this;
    DWORD number = 0;
    if (!ahead.MatchPrefix(kQuote) || (!ahead.LooksAt(kQuote) && !ahead.ReadHex(number, zeros))) return false;
    if (!ahead.MatchPrefix(kQuote)) return false;
    value = number;
    return MoveTo(ahead);
}

bool Cursor::ReadQuotedString(std::string_view& text, std::size_t maxLength) {
    Cursor ahead = *this;
    std::string_view content;
    if (!ahead.MatchPrefix(kQuote) || !ahead.ReadUntilChar('"', content) || content.size() > maxLength) return false;
    ahead.SkipOptional(kQuote);
    text = content;
    return MoveTo(ahead);
}

bool Cursor::ReadQuotedString(std::span<char> field) {
    std::string_view text;
    if (field.size() < 2 || !ReadQuotedString(text, field.size() - 2)) return false;
    SafeCopyA(field, text);
    return true;
}

bool Cursor::ReadQuotedText(Encoding encoding, std::span<WCHAR> field) {
    Cursor ahead = *this;
    std::string_view encoded;
    const auto text = ahead.ReadQuotedString(encoded) ? DecodeTextByEncoding(encoding, encoded) : std::nullopt;
    if (!text || text->size() >= field.size()) return false;
    SafeCopyW(field, *text);
    return MoveTo(ahead);
}

bool Cursor::ReadUntilChar(char delimiter, std::string_view& text) {
    const std::size_t position = m_rest.find(delimiter);
    if (position == std::string_view::npos) return false;
    text = m_rest.substr(0, position);
    m_rest.remove_prefix(position);
    return true;
}

bool Cursor::ReadUntilChar(char delimiter, std::span<char> field) {
    std::string_view text;
    if (!ReadUntilChar(delimiter, text)) return false;
    SafeCopyA(field, text);
    return true;
}

bool Cursor::ReadRange(Range& range) {
    Cursor ahead = *this;
    Range read{};
    if (!ahead.MatchPrefix("(") || !ahead.ReadDecimal(read.low)) return false;
    read.high = read.low;
    if ((ahead.MatchPrefix("-") && !ahead.ReadDecimal(read.high)) || !ahead.MatchPrefix(")")) return false;
    range = read;
    return MoveTo(ahead);
}

bool Cursor::ReadListElement(Range& range) {
    if (!ReadDecimal(range.low)) return false;
    if (MatchPrefix("-")) return ReadDecimal(range.high);
    range = MatchPrefix("x") ? Range{range.low * 10, range.low * 10 + 9} : Range{range.low, range.low};
    return true;
}

bool Cursor::ReadRangeList(std::vector<Range>& ranges, std::size_t maxCount) {
    Cursor ahead = *this;
    std::vector<Range> read;
    while (read.size() < maxCount) {
        if (!ahead.ReadListElement(read.emplace_back())) return false;
        if (!ahead.MatchComma()) break;
    }
    ranges = std::move(read);
    return MoveTo(ahead);
}

bool Cursor::ReadValueListFlags(std::span<const ValueFlagRow> table, DWORD& flags) {
    Cursor ahead = *this;
    DWORD found = 0;
    if (!ahead.MatchPrefix("(")) return false;
    do {
        Range range{};
        if (!ahead.ReadListElement(range)) return false;
        for (const auto& [value, flag] : table) found |= value >= range.low && value <= range.high ? flag : 0;
    } while (ahead.MatchComma());
    if (!ahead.MatchPrefix(")")) return false;
    flags = found;
    return MoveTo(ahead);
}

bool Cursor::ReadQuotedListFlags(std::span<const StringFlagRow> table, DWORD& flags) {
    constexpr std::size_t kMaxNameLength = 258;
    Cursor ahead = *this;
    DWORD found = 0;
    if (!ahead.MatchPrefix("(")) return false;
    do {
        std::string_view name;
        if (!ahead.ReadQuotedString(name, kMaxNameLength)) return false;
        for (const auto& [text, flag] : table) found |= text == name ? flag : 0;
    } while (ahead.MatchComma());
    if (!ahead.MatchPrefix(")")) return false;
    flags = found;
    return MoveTo(ahead);
}

}  // namespace vantor
