#pragma once

#include "core/util/basics.h"

namespace vantor {

// The first line of the modem's output, with the CR LF that may come before it.
struct Line {
    enum End {
        Open,    // it is still arriving
        LastCr,  // the CR is the last byte so far: an LF may yet follow
        Cr,
        CrLf,
        Lf,
    };

    explicit Line(std::string_view text);

    // The number of bytes up to and including the CR, and with the whole line end.
    [[nodiscard]] std::size_t ThroughCr() const { return start + body.size() + 1; }
    [[nodiscard]] std::size_t Length() const { return ThroughCr() + (end == CrLf ? 1 : 0); }

    std::size_t start = 0;
    std::string_view body;
    End end = Open;
};

// What a recogniser makes of the text at the head of the receive buffer.
struct Scan {
    enum Verdict {
        Incomplete,  // more bytes are needed; nothing has been done
        Recognised,
        Unrecognised,  // it may be part of a reply
        Malformed,     // it can only be a report, but cannot be read
    };

    Verdict verdict;
    std::size_t length = 0;
    bool confidential = false;
};

}  // namespace vantor
