#include "core/response.h"

#include "core/driver.h"
#include "core/event_log.h"
#include "core/line.h"
#include "core/rules.h"
#include "vantor/calls.h"

namespace vantor {
namespace {

// The numeric result codes of ITU-T V.250, and the modem's own for the speed of a connection.
enum NumericResult : DWORD { kConnect = 1, kRing, kNoCarrier, kConnect1200 = 5, kNoDialTone, kBusy, kNoAnswer };
constexpr Mapping<DWORD, DWORD> kConnectSpeeds[] = {{10, 300},  {11, 1200}, {12, 1200},
                                                    {13, 2400}, {14, 4800}, {15, 9600}};
constexpr Range kConnectAtOtherSpeed{16, 99};

// The modem ends its answer to the ADC query with ERROR although it has succeeded.
bool IsAdcReply(std::string_view reply) {
    DWORD value = 0;
    for (Cursor cursor(reply); cursor.FindAndSkip("ADC ");) {
        if (!cursor.LooksAt(" ") && cursor.ReadDecimal(value)) return true;
    }
    return false;
}

void ReportParse(const CCommand& command, std::string_view reply, HRESULT outcome) {
    if (!IsEventReportRead()) return;
    const EventClass eventClass = Failed(outcome) ? EventClass::Traffic : TrafficClassOf(command);
    if (command.Has(CmdOpt::Unlogged)) {
        ReportEvent(eventClass, Failed(outcome) ? EventCode::UnloggedParseFailed : EventCode::UnloggedReplyParsed,
                    Raw(command.api));
    } else if (const std::string shown = Driver().replySlot.Loggable(reply); Failed(outcome)) {
        ReportEvent(eventClass, EventCode::ParseFailed, Format("%s 0x%08X", shown, outcome));
    } else {
        ReportEvent(eventClass, EventCode::ReplyParsed, shown);
    }
}

// The prefix of the information line that answers an extended command: "+CSQ" for "AT+CSQ\r", "+COPS" for
// "AT+COPS=3,2;+COPS?\r". Empty for a basic command, whose answer has none.
std::string_view InformationPrefix(std::string_view command) {
    constexpr std::string_view kExtendedCommandSigns = "+@$%^";
    if (!command.starts_with("AT") || command.size() < 3 ||
        kExtendedCommandSigns.find(command[2]) == std::string_view::npos)
        return {};
    command.remove_prefix(2);
    return command.substr(0, command.find_first_of("=?;\r"));
}

}  // namespace

bool BeginsWithItsOwnLine(std::string_view command, std::string_view reply) {
    const std::string_view prefix = InformationPrefix(command);
    const std::string_view first = Line(reply).body;
    return !prefix.empty() && first.starts_with(prefix) && first.substr(prefix.size()).starts_with(':');
}

EventClass TrafficClassOf(const CCommand& command) {
    return command.Has(CmdOpt::Frequent) ? EventClass::FrequentTraffic : EventClass::Traffic;
}

std::optional<CResponse> CResponse::AppendAndParse(std::string_view text) {
    for (std::size_t read = 0; read < text.size();) {
        CResponse response;
        Scan scan = ParseNotification(response, text.substr(read), read > 0);
        if (scan.verdict == Scan::Unrecognised)
            scan = response.ParseFinalResult(text.substr(0, read), text.substr(read));
        if (scan.verdict == Scan::Incomplete) break;
        read += scan.length;
        if (scan.verdict != Scan::Recognised) continue;
        response.text = text.substr(0, read);
        return response;
    }
    return std::nullopt;
}

HRESULT CResponse::GetErrorCode() const {
    return Is(Result::Error) && blob.Size() == sizeof(HRESULT) ? *blob.As<HRESULT>() : 0;
}

void CResponse::SetResult(Result result) {
    code = Raw(result);
    unsolicited = false;
}

void CResponse::MakeErrorResult(HRESULT error) {
    SetResult(Result::Error);
    blob = Blob::Of(error);
}

void CResponse::SetReport(Notify notification, Blob payload) {
    code = Raw(notification);
    blob = std::move(payload);
    unsolicited = true;
}

void CResponse::SkipLines(DWORD count, Cursor& cursor) {
    while (count-- > 1 && cursor.SkipPastCrLf()) continue;
    cursor.SkipToLineEnd();
    ignored = true;
}

Scan CResponse::ParseFinalResult(std::string_view replySoFar, std::string_view unread) {
    const Line line(unread);
    // A "0" that ends in CR LF is a line of information.
    const bool numeric = IsOneOf(line.end, Line::Cr, Line::LastCr);
    const bool verbose = line.end == Line::CrLf && (line.start > 0 || replySoFar.ends_with(kCrLf));
    const bool prompt = replySoFar.empty() && unread.starts_with("> \r");
    const bool numericError = numeric && line.body == "4";

    if (prompt || (numeric && line.body == "0") || (verbose && line.body == "OK") ||
        (numericError && IsAdcReply(replySoFar))) {
        SetResult(Result::Ok);
    } else if (numericError || (verbose && line.body == "ERROR")) {
        MakeErrorResult(E_FAIL);
    } else {
        const bool ended = !IsOneOf(line.end, Line::Open, Line::LastCr);
        return {ended ? Scan::Unrecognised : Scan::Incomplete, line.Length()};
    }
    return {Scan::Recognised, line.Length()};
}

bool CResponse::ParseNumericResult(DWORD number) {
    ConnectInfoRecord connection{.callType = CallType::Data};
    switch (number) {
        case kRing: SetReport(Notify::Ring, RingInfoRecord{}); return true;
        case kNoCarrier: SetResult(Result::NoCarrier); return true;
        case kNoDialTone: SetResult(Result::NoDialTone); return true;
        case kNoAnswer: SetResult(Result::NoAnswer); return true;
        case kBusy:
            // The routing decides whether it answers a dial.
            code = Raw(Result::Busy);
            unsolicited = true;
            BroadcastNotification(Notify::LineBusy);
            return true;
        case kConnect:
        case kConnect1200: break;
        default:
            if (const auto speed = ToClient(kConnectSpeeds, number)) {
                connection.params |= ConnectInfoRecord::kBaudRate;
                connection.baudRate = *speed;
            } else if (number < kConnectAtOtherSpeed.low || number > kConnectAtOtherSpeed.high) {
                return false;
            }
    }
    SetReport(Notify::Connect, connection);
    return true;
}

void CResponse::ApplyCommandParser(const CCommand& command) {
    if (!command.parser) return;
    blob = {};
    const HRESULT outcome = command.parser(Cursor(text), blob);
    ReportParse(command, text, outcome);
    if (!Failed(outcome)) return;
    // A reply of the driver's own making has no text.
    mayBeOthers = IsOk() && !text.empty() && !BeginsWithItsOwnLine(command.text, text);
    MakeErrorResult(outcome);
}

}  // namespace vantor
