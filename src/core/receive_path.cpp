#include "core/receive_path.h"

#include "core/at_traffic.h"
#include "core/driver.h"
#include "core/event_log.h"
#include "core/port_log.h"
#include "core/routing.h"
#include "core/rules.h"

namespace vantor {
namespace {

// Far more than the longest line (a toolkit icon) and the longest reply (a whole phonebook) that the modem sends.
constexpr std::size_t kMaxLineLength = 64 * 1024;
constexpr std::size_t kMaxReplyLength = 1024 * 1024;

// Who knows what a line that nobody expected holds: it may be the rest of an unlogged command's reply.
void ReportFiltered(std::string_view text, bool confidential) {
    const std::string shown = confidential ? "<Suppressed>" : HideLateSecrets(text);
    ReportEvent(EventClass::Traffic, EventCode::LineFiltered, shown);
    NotifyATTraffic(shown, Direction::Received, false);
    ReportEvent(EventClass::Traffic, EventCode::TextIgnored, shown);
}

// A reply that was given up ends in a one-digit result code, which goes with its line.
std::size_t WithStrayResult(std::string_view unread, std::size_t lineLength) {
    const Line next(unread.substr(lineLength));
    const bool stray = next.start == 0 && next.body.size() == 1 && !IsOneOf(next.end, Line::Open, Line::Lf);
    return lineLength + (stray ? next.Length() : 0);
}

// Every complete line counts, whatever becomes of it: once its copy of the traffic is out, it releases the held
// reports, and once it has been dealt with, a deferred ring.
template <class Show, class Act>
void CountLine(const Show& show, const Act& act) {
    show();
    BeforeLine();
    act();
    AfterLine();
}

void ShowNothing() {}

// A modem with its echo on repeats what the driver writes to find where the line is, which answers nothing.
bool IsEchoOfStepLine(std::string_view text) {
    const std::string_view body = Line(text).body;
    return body == "aT" || body == kStepMarker.substr(0, kStepMarker.size() - 1);
}

}  // namespace

void CReceivePath::HandleRxData(std::string_view bytes) {
    // Taken out, so that running out of memory loses these bytes and does not repeat the reports among them.
    std::string text = std::exchange(m_unread, {});
    if (m_pending.exchange(Pending::None) == Pending::Discarded) {
        text.clear();
        m_replySoFar.clear();
        m_inEndlessLine = false;
    }
    text += bytes;

    std::string_view unread = text;
    while (const std::size_t used = m_inEndlessLine ? SkipRestOfLine(unread) : TakeNext(unread)) {
        unread.remove_prefix(used);
    }
    if (unread.size() > kMaxLineLength) {
        m_inEndlessLine = true;
        unread = {};
    }
    m_unread = std::move(text.erase(0, text.size() - unread.size()));
    if (!m_unread.empty() || !m_replySoFar.empty() || m_inEndlessLine) m_pending = Pending::Some;
}

void CReceivePath::DiscardPendingRxData() {
    Pending some = Pending::Some;
    m_pending.compare_exchange_strong(some, Pending::Discarded);
}

std::size_t CReceivePath::SkipRestOfLine(std::string_view unread) {
    const std::size_t end = unread.find_first_of(kCrLf);
    m_inEndlessLine = end == std::string_view::npos;
    if (m_inEndlessLine) return unread.size();
    CountLine(ShowNothing, [] {});
    return end + 1;
}

std::size_t CReceivePath::TakeNext(std::string_view unread) {
    if (unread.empty()) return 0;
    if (unread.front() == '\n') return 1;  // left over from a line that counted as complete at its CR

    const auto awaited = Driver().replySlot.Awaited();
    if (!m_replySoFar.empty() && (m_filterNextLine.exchange(false) || !awaited)) DropReplySoFar();

    CResponse response;
    Scan scan = ParseNotification(response, unread, !m_replySoFar.empty());
    if (scan.verdict == Scan::Incomplete) return 0;
    if (m_filterNextLine.exchange(false) && scan.verdict != Scan::Recognised) {
        PortLogPrintf("<RIL>Attempting to filter bogus response.");
        scan = {Scan::Malformed, WithStrayResult(unread, scan.length), scan.confidential};
    }
    if (scan.verdict == Scan::Unrecognised) scan = response.ParseFinalResult(m_replySoFar, unread);
    if (scan.verdict == Scan::Incomplete) return 0;
    if (scan.verdict == Scan::Unrecognised && IsEchoOfStepLine(unread.substr(0, scan.length)))
        scan.verdict = Scan::Malformed;

    const std::string_view text = unread.substr(0, scan.length);
    if (scan.verdict == Scan::Recognised) {
        Deliver(std::move(response), scan.confidential ? "<Suppressed>" : text, awaited.get());
    } else if (scan.verdict == Scan::Unrecognised && awaited) {
        CountLine(ShowNothing, [&] { SetAside(text, *awaited); });
    } else {
        const bool confidential = scan.confidential || (awaited && awaited->Has(CmdOpt::Unlogged));
        CountLine([&] { ReportFiltered(text, confidential); }, [] {});
    }
    return scan.length;
}

void CReceivePath::Deliver(CResponse response, std::string_view text, const SentCommand* awaited) {
    // The lines set aside belong to a final result. A report leaves them where they are, unless it ends the wait.
    const bool mayBeReply = !response.unsolicited && !response.ignored && !response.Is(Result::NoCarrier);
    if (mayBeReply) response.text = std::exchange(m_replySoFar, {});
    response.text += text;

    const auto copy = [&] {
        if (!IsATTrafficWanted()) return;
        NotifyATTraffic(mayBeReply ? Driver().replySlot.Loggable(response.text) : response.text, Direction::Received,
                        awaited && awaited->Has(CmdOpt::Unlogged));
    };
    CountLine(copy, [&] {
        if (RouteResponse(std::move(response), awaited) == Routed::AsReply) DropReplySoFar();
    });
}

void CReceivePath::SetAside(std::string_view line, const SentCommand& awaited) {
    m_replyIsUnlogged = awaited.Has(CmdOpt::Unlogged) || (m_replyIsUnlogged && !m_replySoFar.empty());
    m_replySoFar += line;
    if (Driver().replySlot.NoteLineSetAside(line) && awaited.onReply) awaited.onReply(line);
    if (m_replySoFar.size() > kMaxReplyLength) DropReplySoFar();
}

void CReceivePath::DropReplySoFar() {
    if (!m_replySoFar.empty()) ReportFiltered(std::exchange(m_replySoFar, {}), m_replyIsUnlogged);
}

}  // namespace vantor
