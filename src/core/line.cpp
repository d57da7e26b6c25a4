#include "core/line.h"

#include <algorithm>

namespace vantor {

Line::Line(std::string_view text) : start(text.starts_with("\r\n") ? 2 : 0) {
    text.remove_prefix(start);
    // The modem's debug lines begin with a CR of their own, as in "\r[WCDMA] ".
    const std::size_t from = text == "\r" || text.starts_with("\r[") ? 1 : 0;
    // Looked for in place, as find_first_of would call memchr for every character.
    const std::string_view rest = text.substr(from);
    const auto lineEnd = std::ranges::find_if(rest, [](char c) { return c == '\r' || c == '\n'; });
    body = text.substr(0, from + (lineEnd - rest.begin()));

    const std::string_view ending = text.substr(body.size(), 2);
    if (ending.empty()) return;
    end = ending == "\r\n" ? CrLf : ending == "\r" ? LastCr : ending.front() == '\r' ? Cr : Lf;
}

}  // namespace vantor
