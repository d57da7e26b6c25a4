#include "core/util/format.h"

#include <algorithm>
#include <charconv>

#include "platform/unicode.h"

namespace vantor {
namespace {

using format_detail::Conversion;

std::size_t LeadingNumber(std::string_view text) {
    std::size_t number = 0;
    std::from_chars(text.begin(), text.end(), number);
    return number;
}

std::string Digits(DWORD number, char letter) {
    if (letter == 'c') return {static_cast<char>(number)};
    if (letter == 'u') return std::to_string(number);
    if (IsOneOf(letter, 'd', 'i')) return std::to_string(static_cast<LONG>(number));
    const std::string_view digits = letter == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), digits[number % 16]);
    } while (number /= 16);
    return hex;
}

void Pad(std::string& text, std::size_t position, std::size_t width, char fill) {
    if (text.size() < width) text.insert(position, width - text.size(), fill);
}

std::optional<std::string> Convert(const Conversion& conversion, const FormatArgument& argument) {
    const std::size_t width = LeadingNumber(conversion.modifiers);
    const std::size_t dot = conversion.modifiers.find('.');
    const auto precision = dot == std::string_view::npos
                               ? std::nullopt
                               : std::optional{LeadingNumber(conversion.modifiers.substr(dot + 1))};

    std::string text;
    if (const auto* number = std::get_if<DWORD>(&argument)) {
        if (!conversion.TakesNumber()) return std::nullopt;
        text = Digits(*number, conversion.letter);
        const std::size_t sign = text.starts_with('-') ? 1 : 0;
        if (precision) Pad(text, sign, sign + *precision, '0');
        if (conversion.modifiers.starts_with('0')) Pad(text, sign, width, '0');
    } else {
        if (!conversion.TakesText()) return std::nullopt;
        const auto* wide = std::get_if<std::u16string_view>(&argument);
        text = wide ? platform::ToUtf8(*wide) : std::string(std::get<std::string_view>(argument));
        text.resize(std::min(text.size(), precision.value_or(text.size())));
    }
    Pad(text, 0, width, ' ');
    return text;
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string text;
    while (true) {
        const Conversion conversion = format_detail::TakeConversion(format);
        text += conversion.before;
        if (!conversion.letter) return text;
        if (conversion.letter == '%') {
            text += '%';
            continue;
        }
        const auto converted = arguments.empty() ? std::nullopt : Convert(conversion, arguments.front());
        if (!converted) return {};
        text += *converted;
        arguments = arguments.subspan(1);
    }
}

}  // namespace vantor
