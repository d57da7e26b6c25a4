#include "platform/unicode.h"

#include <array>
#include <bit>
#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kBeyondUnicode = 0x110000;

// The first character that needs a sequence with that many continuation bytes.
constexpr std::array<char32_t, 4> kFirstOfLength{0, 0x80, 0x800, 0x10000};

bool IsSurrogate(char32_t c) {
    return c >= kHighSurrogates && c < 0xE000;
}

char32_t TakeCharacter(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (!IsSurrogate(first)) return first;
    if (first >= kLowSurrogates || text.empty() || (text.front() & 0xFC00) != kLowSurrogates) return kReplacement;
    const char32_t second = text.front();
    text.remove_prefix(1);
    return 0x10000 + ((first - kHighSurrogates) << 10) + (second - kLowSurrogates);
}

char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<std::uint8_t>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacement;
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
        c = c << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return c < kFirstOfLength.at(length - 1) || c >= kBeyondUnicode || IsSurrogate(c) ? kReplacement : c;
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
    constexpr std::array<char32_t, 4> kLeadBits{0x00, 0xC0, 0xE0, 0xF0};
    std::string result;
    while (!text.empty()) {
        const char32_t c = TakeCharacter(text);
        int more = 3;
        while (c < kFirstOfLength.at(more)) --more;
        result += static_cast<char>(kLeadBits.at(more) | c >> (6 * more));
        while (more-- > 0) result += static_cast<char>(0x80 | (c >> (6 * more) & 0x3F));
    }
    return result;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    while (!text.empty()) {
        const char32_t c = TakeCharacter(text);
        if (c >= 0x10000) result += static_cast<char16_t>(kHighSurrogates + ((c - 0x10000) >> 10));
        result += static_cast<char16_t>(c >= 0x10000 ? kLowSurrogates + (c & 0x3FF) : c);
    }
    return result;
}

}  // namespace platform
