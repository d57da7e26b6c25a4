// Reading the comma-separated values that many of the modem's replies consist of.
#pragma once

#include "core/util/cursor.h"

namespace vantor {

// Decimals with commas between them.
template <class... Numbers>
[[nodiscard]] bool ReadDecimals(Cursor& text, DWORD& first, Numbers&... others) {
    return text.ReadDecimal(first) && ((text.MatchComma() && text.ReadDecimal(others)) && ...);
}

// The same, one for each element.
[[nodiscard]] inline bool ReadDecimals(Cursor& cursor, std::span<DWORD> values) {
    for (DWORD& value : values) {
        if ((&value != values.data() && !cursor.MatchComma()) || !cursor.ReadDecimal(value)) return false;
    }
    return true;
}

// A whole line of that kind, with its prefix and its end.
[[nodiscard]] bool ReadDecimalLine(Cursor& reply, std::string_view prefix, auto&... values) {
    return reply.MatchLineStart(prefix) && ReadDecimals(reply, values...) && reply.MatchCrLf();
}

}  // namespace vantor
