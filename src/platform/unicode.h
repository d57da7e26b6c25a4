// Conversion between UTF-16 and the system code page, which on this phone is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// What is no valid character becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

}  // namespace platform
