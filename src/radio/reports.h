// Unsolicited reports: what a row of their table looks like, and what its parser may count on.
#pragma once

#include "core/response.h"

namespace vantor {

// A parser is called once, when its report has arrived in full. The cursor stands behind the prefix and ends with
// the report's last line end, on which the parser leaves it. The response starts out as a report without a code,
// which is not broadcast. False means that the line cannot be read; nothing should have changed then.
using ReportParser = bool (*)(CResponse& report, Cursor& line);

// Whether the report switches the device on. A row gives the value that this starts with; a parser may change it.
extern thread_local bool g_fWakeDevice;
inline constexpr bool kWakes = true;
inline constexpr bool kQuiet = false;

namespace ReportForm {
enum : DWORD {
    Plain = 0,
    Anywhere = 0x1,   // the prefix may stand anywhere in the line outside quotes
    Number = 0x2,     // no prefix: the line starts with a decimal
    EndsAtCr = 0x4,   // as final results do
    WithPdu = 0x8,    // a second line belongs to it
    FreeText = 0x10,  // a quoted text from the network that may span lines, and that no log may show
    AlsoReply = 0x20  // a reply can start the same way: what the parser refuses is left to the awaiting command
};
}

struct ReportRow {
    std::string_view prefix;
    ReportParser parser;
    bool wakes;
    DWORD form = ReportForm::Plain;
};

// The first row that matches owns the line.
extern const std::span<const ReportRow> kReports;

// Parsers for reports that are nothing but their prefix, or their prefix and one number.

inline bool Unannounced(CResponse& report, Cursor& /*line*/) {
    report.suppressed = true;
    return true;
}

template <Notify code, DWORD... payload>
bool Announced(CResponse& report, Cursor& /*line*/) {
    report.SetReport(code);
    (report.blob.Append(payload), ...);
    return true;
}

// For a parser that serves several rows and is told its row's argument.
template <auto parser, auto argument>
bool With(CResponse& report, Cursor& line) {
    return parser(report, line, argument);
}

}  // namespace vantor
