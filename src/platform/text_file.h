// Text files. Their paths are the machine's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole of a regular file, in the system code page. A byte-order mark tells UTF-16 from that, and is dropped.
std::optional<std::string> ReadTextFile(std::u16string_view path);

}  // namespace platform
