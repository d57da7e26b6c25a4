// Reading the comma-separated values that most of the modem's own replies consist of.
#pragma once

#include "core/util/blob.h"
#include "core/util/cursor.h"

namespace vantor {

// One decimal for each value, with commas between them.
[[nodiscard]] inline bool ReadDecimals(Cursor& cursor, std::span<DWORD> values) {
    for (DWORD& value : values) {
        if ((&value != values.data() && !cursor.MatchComma()) || !cursor.ReadDecimal(value)) return false;
    }
    return true;
}

// A whole line of that kind, with its prefix and its end.
[[nodiscard]] inline bool ReadDecimalLine(Cursor& reply, std::string_view prefix, std::span<DWORD> values) {
    return reply.MatchLineStart(prefix) && ReadDecimals(reply, values) && reply.MatchCrLf();
}

}  // namespace vantor
