#include "extensions/fax_results.h"

#include "core/util/decimal_list.h"
#include "vantor/fax.h"

namespace vantor {
namespace {

template <class Record>
bool ParseNumbers(CResponse& report, Cursor& line, Notify code) {
    Record record;
    if (!ReadDecimals(line, record.values)) return false;
    report.SetReport(code, record);
    return true;
}

HRESULT ParseRestOfLine(Cursor reply, Blob& result) {
    DevSpecificStringResult line;
    if (!reply.ReadUntilChar('\r', line.text) || !reply.MatchCrLf()) return E_FAIL;
    result = Blob::Of(line);
    return S_OK;
}

}  // namespace

bool ParseFaxStationId(CResponse& report, Cursor& line, Notify code) {
    DevSpecificStringResult id;
    if (!line.MatchPrefix("\"") || !line.ReadUntilChar('"', id.text) || !line.MatchPrefix("\"")) return false;
    report.SetReport(code, id);
    return true;
}

bool ParseFaxSessionParams(CResponse& report, Cursor& line, Notify code) {
    return ParseNumbers<FaxSessionParams>(report, line, code);
}

bool ParseFaxPageStatus(CResponse& report, Cursor& line) {
    return ParseNumbers<FaxPageStatus>(report, line, Notify::FaxPageStatus);
}

bool ParseFaxPostPage(CResponse& report, Cursor& line) {
    DWORD message = 0;
    if (!line.ReadDecimal(message)) return false;
    report.SetReport(Notify::FaxPostPage, message);
    return true;
}

bool ParseFaxHangup(CResponse& report, Cursor& line) {
    DWORD status = 0;
    if (!line.ReadHex(status)) return false;
    report.SetReport(Notify::FaxHangup, status);
    return true;
}

HRESULT ParseFclassReply(Cursor reply, Blob& result) {
    reply.SkipOptionalCrLf();
    return ParseRestOfLine(reply, result);
}

HRESULT ParseFccReply(Cursor reply, Blob& result) {
    return reply.MatchLineStart("+FCC:") ? ParseRestOfLine(reply, result) : E_FAIL;
}

}  // namespace vantor
