#include "radio/reports.h"

#include <unordered_map>
#include <vector>

#include "core/event_log.h"
#include "core/port_log.h"
#include "core/rules.h"
#include "core/util/debug_log.h"
#include "platform/power.h"

namespace vantor {

thread_local bool g_fWakeDevice = true;

namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

// More than a USSD text of 182 characters takes in any coding. A quote that is open for longer will never close.
constexpr std::size_t kLongestFreeText = 1024;

struct Match {
    const ReportRow* row = nullptr;
    std::size_t afterPrefix = 0;  // within the line's body
};

// The modem echoes the escape from data mode in front of whatever comes next; only "+++3" is a report of its own.
std::size_t EscapeEchoLength(std::string_view body) {
    constexpr DWORD kNoCarrier = 3;
    Cursor cursor(body);
    DWORD number = 0;
    if (!cursor.MatchPrefix("+++") || (cursor.ReadDecimal(number) && number == kNoCarrier)) return 0;
    return body.size() - cursor.Rest().size();
}

// A quoted text may hold quotes itself, so all from the first to the last counts as quoted; to the end if one is open.
std::size_t FindOutsideQuotes(std::string_view body, std::string_view text) {
    const std::size_t firstQuote = body.find('"');
    const std::size_t before = body.substr(0, firstQuote).find(text);
    if (before != kNotFound || firstQuote == kNotFound || std::ranges::count(body, '"') % 2 != 0) return before;
    return body.find(text, body.rfind('"'));
}

std::size_t Find(const ReportRow& row, std::string_view body) {
    if (row.form & ReportForm::Anywhere) return FindOutsideQuotes(body, row.prefix);
    DWORD number = 0;
    const bool matches =
        row.form & ReportForm::Number ? Cursor(body).ReadDecimal(number) : body.starts_with(row.prefix);
    return matches ? 0 : kNotFound;
}

// Each line would otherwise be tried against every row. A row that needs its prefix at the start of the line can own
// only a line that begins as its prefix does, so the rows are looked up by a line's first characters. Every list is
// in the table's order, and holds the rows that look beyond the start as well.
class CandidateRows {
public:
    using Rows = std::vector<const ReportRow*>;

    CandidateRows() {
        for (const ReportRow& row : kReports) {
            if (!LooksBeyondStart(row)) m_byStart.try_emplace(Start(row.prefix));
        }
        for (const ReportRow& row : kReports) {
            if (!LooksBeyondStart(row)) {
                m_byStart[Start(row.prefix)].push_back(&row);
                continue;
            }
            m_others.push_back(&row);
            for (auto& [start, rows] : m_byStart) rows.push_back(&row);
        }
    }

    [[nodiscard]] const Rows& For(std::string_view body) const {
        const auto found = m_byStart.find(Start(body));
        return found == m_byStart.end() ? m_others : found->second;
    }

private:
    static constexpr std::size_t kStartLength = 3;  // a shorter prefix is tried on every line

    static std::string_view Start(std::string_view text) { return text.substr(0, kStartLength); }

    static bool LooksBeyondStart(const ReportRow& row) {
        return (row.form & (ReportForm::Anywhere | ReportForm::Number)) || row.prefix.size() < kStartLength;
    }

    std::unordered_map<std::string_view, Rows> m_byStart;
    Rows m_others;
};

Match FindRow(std::string_view body) {
    static const CandidateRows kCandidates;
    const std::size_t start = EscapeEchoLength(body);
    for (const ReportRow* row : kCandidates.For(body.substr(start))) {
        const std::size_t position = Find(*row, body.substr(start));
        if (position != kNotFound) return {row, start + position + row->prefix.size()};
    }
    return {};
}

// Lets the line run on to the first line end behind its closing quote.
void ExtendOverOpenQuote(Line& line, std::string_view unread) {
    if (std::ranges::count(line.body, '"') != 1) return;
    const std::string_view text = unread.substr(line.start, kLongestFreeText);
    const std::size_t closingQuote = text.find('"', line.body.size());
    if (closingQuote == kNotFound) {
        if (text.size() < kLongestFreeText) line.end = Line::Open;
        return;
    }
    const Line last(unread.substr(line.start + closingQuote));
    line.body = unread.substr(line.start, closingQuote + last.body.size());
    line.end = last.end;
}

// Lets the line take in the PDU's. A header that something else follows stays alone, and its parser refuses it.
void ExtendOverPdu(Line& line, std::string_view unread) {
    if (line.end != Line::CrLf) return;
    const Line pdu(unread.substr(line.Length()));
    const bool isOtherReport = pdu.start > 0 || (Contains(pdu.body, ":") && FindRow(pdu.body).row);
    if (isOtherReport || IsOneOf(pdu.end, Line::Cr, Line::Lf)) return;
    line.body = unread.substr(line.start, line.body.size() + kCrLf.size() + pdu.body.size());
    line.end = pdu.end;
}

// Recognised here means: it has arrived in full, with the line end that its row asks for.
Scan Measure(const ReportRow& row, Line line, std::string_view unread) {
    if (row.form & ReportForm::FreeText) ExtendOverOpenQuote(line, unread);
    if (row.form & ReportForm::WithPdu) ExtendOverPdu(line, unread);

    const bool endsAtCr = row.form & ReportForm::EndsAtCr;
    if (line.end == Line::Open || (line.end == Line::LastCr && !endsAtCr)) return {Scan::Incomplete};
    if (line.end == Line::Lf || (line.end == Line::Cr && !endsAtCr)) return {Scan::Malformed, line.Length()};
    return {Scan::Recognised, endsAtCr ? line.ThroughCr() : line.Length()};
}

bool RunParser(const ReportRow& row, CResponse& report, Cursor line) {
    g_fWakeDevice = row.wakes;
    report.unsolicited = true;
    if (!row.parser(report, line)) return false;
    if (report.ignored || IsOneOf(line.Rest(), "\r", kCrLf, "")) return true;
    DebugPrint("ParseNotification: SFailed to find <cr><lf> at end of response.");
    return false;
}

void FinishReport(const ReportRow& row, std::string_view text) {
    if (g_fWakeDevice) {
        platform::SwitchDeviceOn();
        DebugPrint("ParseNotification: SetSystemPowerState POWER_STATE_ON.");
        PortLogPrintf("<RIL>Set Device ON\r\n");
    }
    if (row.form & ReportForm::FreeText) {
        ReportEvent(EventClass::Traffic, EventCode::UssdReceived);
    } else {
        ReportEvent(EventClass::Traffic, EventCode::ReportReceived, text);
    }
}

}  // namespace

Scan ParseNotification(CResponse& response, std::string_view unread, bool insideReply) {
    const Line line(unread);
    if (line.end == Line::Open) return {Scan::Incomplete};

    const auto [row, afterPrefix] = FindRow(line.body);
    const Scan unrecognised{Scan::Unrecognised, line.Length()};
    // Among the lines of a reply, a number that ends in CR LF is one of them.
    if (!row || (insideReply && (row->form & ReportForm::Number) && line.end == Line::CrLf)) return unrecognised;

    Scan scan = Measure(*row, line, unread);
    scan.confidential = row->form & ReportForm::FreeText;
    if (scan.verdict == Scan::Incomplete) return scan;

    const std::string_view text = unread.substr(0, scan.length);
    if (scan.verdict == Scan::Recognised && RunParser(*row, response, Cursor(text.substr(line.start + afterPrefix)))) {
        FinishReport(*row, text);
        return scan;
    }
    response = {};
    scan.verdict = Scan::Malformed;
    return row->form & ReportForm::AlsoReply ? unrecognised : scan;
}

}  // namespace vantor
