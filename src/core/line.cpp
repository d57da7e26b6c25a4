#include "core/line.h"

namespace vantor {

Line::Line(std::string_view text) : start(text.starts_with("\r\n") ? 2 : 0) {
    text.remove_prefix(start);
    // The modem's debug lines begin with a CR of their own, as in "\r[WCDMA] ".
    const std::size_t from = text == "\r" || text.starts_with("\r[") ? 1 : 0;
    body = text.substr(0, text.find_first_of("\r\n", from));

    const std::string_view ending = text.substr(body.size(), 2);
    if (ending.empty()) return;
    end = ending == "\r\n" ? CrLf : ending == "\r" ? LastCr : ending.front() == '\r' ? Cr : Lf;
}

}  // namespace vantor
