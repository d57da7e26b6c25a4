#include "core/util/strings.h"

#include <algorithm>

#include "core/util/format.h"
#include "platform/unicode.h"

namespace vantor {
namespace {

template <class Char>
void FillField(std::span<Char> field, std::basic_string_view<Char> text) {
    if (field.empty()) return;
    std::ranges::fill(field.subspan(text.copy(field.data(), field.size() - 1)), Char{});
}

template <class Char>
std::optional<std::basic_string_view<Char>> UpToTerminator(std::span<const Char> field) {
    const std::basic_string_view<Char> all(field.data(), field.size());
    const std::size_t length = all.find(Char{});
    if (length == all.npos) return std::nullopt;
    return all.substr(0, length);
}

}  // namespace

void SafeCopyA(std::span<char> field, std::string_view text) {
    FillField(field, text);
}

void SafeCopyW(std::span<WCHAR> field, std::u16string_view text) {
    FillField(field, text);
}

std::optional<std::string_view> FieldText(std::span<const char> field) {
    return UpToTerminator(field);
}

std::optional<std::u16string_view> FieldText(std::span<const WCHAR> field) {
    return UpToTerminator(field);
}

std::string WideToAnsi(std::u16string_view text) {
    return platform::ToUtf8(text);
}

std::u16string AnsiToWide(std::string_view text) {
    return platform::ToUtf16(text);
}

std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes) {
    constexpr std::size_t kMostContinuations = 3;  // a character is at most four bytes of UTF-8
    constexpr BYTE kContinuationMask = 0xC0;
    constexpr BYTE kContinuation = 0x80;
    constexpr BYTE kFirstOfSeveral = 0xC0;
    if (text.size() <= maxBytes) return text;
    const auto byteAt = [&](std::size_t at) { return static_cast<BYTE>(text[at]); };
    std::size_t cut = maxBytes;
    while (cut > 0 && maxBytes - cut < kMostContinuations && (byteAt(cut) & kContinuationMask) == kContinuation) --cut;
    // Bytes that make no character are cut where the budget ends.
    const bool startsCharacter = cut == maxBytes || byteAt(cut) >= kFirstOfSeveral;
    return text.substr(0, startsCharacter ? cut : maxBytes);
}

std::string WideToLatin1(std::u16string_view text) {
    std::string narrow;
    for (const WCHAR character : text) narrow += character <= 0xFF ? static_cast<char>(character) : '?';
    return narrow;
}

std::string WideToNarrowCopy(std::u16string_view text) {
    std::string narrow;
    for (const WCHAR character : text) {
        if (static_cast<char>(character) == '\0') break;
        narrow += static_cast<char>(character);
    }
    return narrow;
}

std::string FilterAllowedChars(std::string_view text, std::string_view allowed) {
    std::string kept(text);
    if (!allowed.empty()) std::erase_if(kept, [&](char c) { return !Contains(allowed, {&c, 1}); });
    return kept;
}

std::string MakePrintableForLog(std::string_view bytes) {
    std::string printable;
    for (const BYTE byte : AsBytes(bytes)) {
        if (byte == '\r') {
            printable += "<cr>";
        } else if (byte == '\n') {
            printable += "<lf>";
        } else if (byte < ' ' || byte > '~') {
            printable += Format("[%02x]", byte);
        } else {
            printable += static_cast<char>(byte);
        }
    }
    return printable;
}

}  // namespace vantor
