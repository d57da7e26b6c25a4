// The registry's content and its text form. Private to the platform layer.
//
//     ; UTF-8; dword values are hexadecimal
//     [HKEY_LOCAL_MACHINE\Software\OEM\RIL]
//     "DisH"=dword:2
//     "UssdHook"="text with \\ and \" escaped, and \u000d for a character that cannot be written"
//     "GlobalEccList"=multi_sz:"112","911"
//     "Blob"=hex:01,ff
#pragma once

#include <map>

#include "platform/registry.h"

namespace platform::registry {

struct LessIgnoringCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

bool EqualIgnoringCase(std::string_view a, std::string_view b);

using Values = std::map<std::string, Value, LessIgnoringCase>;
using Keys = std::map<std::string, Values, LessIgnoringCase>;

// The key's values. The key and its parents are created if they are missing.
Values& OpenOrCreate(Keys& keys, std::string_view path);

// Adds the text's keys and values; gives "line: reason" for the first line that is malformed.
std::optional<std::string> Parse(std::string_view text, Keys& keys);
std::string Print(const Keys& keys);

}  // namespace platform::registry
