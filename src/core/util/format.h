// Type-safe formatting with printf-style texts.
//
// %s, %S and %hs take narrow or wide text; %d, %u, %x, %X and %c take integers and enumerators, as 32 bits. A zero
// flag, a width and a precision work as usual. A format that does not match its arguments does not compile.
#pragma once

#include <array>
#include <variant>

#include "core/util/basics.h"

namespace vantor {

using FormatArgument = std::variant<DWORD, std::string_view, std::u16string_view>;

// For a format that is only known at run time. One that does not match its arguments gives an empty text.
std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments);

namespace format_detail {

template <class T>
inline constexpr bool kIsText =
    std::is_convertible_v<const T&, std::string_view> || std::is_convertible_v<const T&, std::u16string_view>;

template <class T>
FormatArgument ToArgument(const T& value) {
    if constexpr (kIsText<T>) {
        return value;
    } else if constexpr (requires { value.load(); }) {
        return ToArgument(value.load());
    } else if constexpr (requires { value.count(); }) {
        return static_cast<DWORD>(value.count());
    } else {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
        return static_cast<DWORD>(value);
    }
}

// One "%08X" and the text before it. The letter is 0 behind the last one.
struct Conversion {
    std::string_view before;
    std::string_view modifiers;
    char letter = 0;

    [[nodiscard]] constexpr bool TakesText() const { return IsOneOf(letter, 's', 'S'); }
    [[nodiscard]] constexpr bool TakesNumber() const { return IsOneOf(letter, 'd', 'i', 'u', 'x', 'X', 'c'); }
};

constexpr Conversion TakeConversion(std::string_view& format) {
    const std::string_view all = format;
    const std::size_t percent = all.find('%');
    const std::size_t letter = percent == all.npos ? all.npos : all.find_first_not_of("0123456789.lh", percent + 1);
    if (letter == all.npos) return {.before = all};
    format.remove_prefix(letter + 1);
    return {all.substr(0, percent), all.substr(percent + 1, letter - percent - 1), all[letter]};
}

constexpr bool Matches(std::string_view format, std::initializer_list<bool> argumentIsText) {
    const bool* next = argumentIsText.begin();
    for (Conversion conversion; (conversion = TakeConversion(format)).letter;) {
        if (conversion.letter == '%') continue;
        if (next == argumentIsText.end() || !(*next++ ? conversion.TakesText() : conversion.TakesNumber())) {
            return false;
        }
    }
    return next == argumentIsText.end();
}

void FormatDoesNotMatchItsArguments();

template <class... Arguments>
struct CheckedFormat {
    template <class Text>
    consteval CheckedFormat(const Text& format) : text(format) {
        if (!Matches(text, {kIsText<Arguments>...})) FormatDoesNotMatchItsArguments();
    }

    std::string_view text;
};

}  // namespace format_detail

template <class... Arguments>
using FormatText = format_detail::CheckedFormat<std::type_identity_t<Arguments>...>;

template <class... Arguments>
std::string Format(FormatText<Arguments...> format, const Arguments&... arguments) {
    const std::array<FormatArgument, sizeof...(Arguments)> list{format_detail::ToArgument(arguments)...};
    return FormatList(format.text, list);
}

}  // namespace vantor
