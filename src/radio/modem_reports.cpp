#include "radio/modem_reports.h"

#include "core/driver.h"
#include "core/ready_state.h"
#include "core/routing.h"
#include "core/shared_area.h"
#include "core/util/settings.h"
#include "core/util/strings.h"
#include "core/workers.h"
#include "platform/shell.h"
#include "radio/init_strings.h"
#include "radio/radio_switch.h"
#include "vantor/network.h"

namespace vantor {
namespace {

constexpr std::size_t kMaxTextLength = 255;

constexpr StringFlagRow kReadyWords[] = {
    {"PHB", Ready::Phonebook},
    {"SMS", Ready::MessageRouting},
    {"RDY", Ready::Phonebook | Ready::MessageRouting},
};

// For a debugger that stops on the first chance.
void RaiseDebuggingException() {
    constexpr DWORD kSingleStep = 0x80000004;
    try {
        throw DWORD{kSingleStep};
    } catch (DWORD) {
        DebugPrint("!!!!! Raise exception for debugging");
    }
}

void OnModemFatalError(std::string_view text) {
    DebugPrint("ParseNotification: <WCDMA> %s.", text);
    if (!GetRegistryBOOL(Key::Driver, "DisableRaiseException")) RaiseDebuggingException();
    if (!IsRadioDebugFlagSet(RadioDebug::ShowFatalErrors)) return;
    StartThread("RadioFatalMessageThread",
                [shown = std::string(text)] { platform::ShowMessageBox("Radio Fatal", shown); });
}

}  // namespace

bool ParseResultCode(CResponse& report, Cursor& line) {
    // A longer number, such as a subscriber identity, must not wrap around into a result code.
    constexpr std::size_t kMaxLength = 9;
    DWORD number = 0;
    if (line.Rest().size() > kMaxLength || !line.ReadDecimal(number) || !line.LooksAt("\r")) return false;
    if (!report.ParseNumericResult(number)) return false;
    g_fWakeDevice = !report.Is(Result::NoCarrier) && !report.Is(Notify::Connect);
    return true;
}

bool ParseEscapeResult(CResponse& report, Cursor& line) {
    DWORD number = 0;
    return line.ReadDecimal(number) && report.ParseNumericResult(number);
}

bool ParseVerboseConnect(CResponse& report, Cursor& /*line*/) {
    constexpr DWORD kConnect9600 = 15;
    return report.ParseNumericResult(kConnect9600);
}

bool IgnoreLine(CResponse& report, Cursor& line) {
    report.SkipLines(1, line);
    return true;
}

bool ParseModemDebugLine(CResponse& report, Cursor& line) {
    constexpr std::size_t kMaxFatalLength = 259;
    std::string_view text;
    if (!line.ReadUntilChar('\r', text)) return false;
    if (Contains(text, "FATAL:")) OnModemFatalError(text.substr(0, kMaxFatalLength));
    return IgnoreLine(report, line);
}

bool ParseDownloadMode(CResponse& /*report*/, Cursor& /*line*/) {
    OnRadioRemoved();
    return true;
}

bool ParseSimReadiness(CResponse& report, Cursor& line) {
    std::string_view word;
    DWORD ready = 0;
    if (!line.ReadUntilChar(',', word) || !line.MatchComma() || !line.ReadDecimal(ready) || ready != 1) return false;
    const auto bits = ToClient(kReadyWords, word);
    if (!bits) return false;

    if (*bits & ~g_dwReadyStateMask & Ready::MessageRouting) SendComInitString(InitString::SimReady);
    report.SetReport(Notify::EquipmentState, ReadyStateRecord(g_dwReadyStateMask |= *bits));
    return true;
}

bool ParseRejectedNumber(CResponse& report, Cursor& line) {
    std::string_view number;
    if (!line.ReadUntilChar('\r', number)) return false;
    // Without a number there is no text to terminate.
    Blob text;
    if (!number.empty()) text = Blob::OfArray(number.substr(0, kMaxTextLength)).Append('\0');
    report.SetReport(Notify::RejectedNumber, std::move(text));
    return true;
}

bool ParseIncomingCallId(CResponse& report, Cursor& line) {
    DWORD callId = 0;
    if (!line.ReadDecimal(callId)) return false;
    line.SkipToLineEnd();
    report.SetReport(Notify::IncomingCallId, callId);
    return true;
}

bool ParseHomeZone(CResponse& report, Cursor& line) {
    DWORD zone = 0;
    if (!line.ReadHex(zone)) return false;
    report.SetReport(Notify::HomeZone, zone);
    return true;
}

bool ParsePacketServiceLost(CResponse& report, Cursor& /*line*/) {
    report.SetReport(Notify::GprsRegistrationStatus, RegStatus::Searching);
    return true;
}

// +PCSCF: <context id>,<number>,<address in hex>
bool ParsePCSCFInfo(CResponse& report, Cursor& line) {
    PcscfRecord record;
    std::string_view hex;
    if (!line.ReadDecimal(record.contextId) || !line.MatchComma() || !line.ReadDecimal(record.number) ||
        !line.MatchComma() || !line.ReadUntilChar('\r', hex) || hex.size() % 2 != 0) {
        return false;
    }
    SafeCopyA(record.address, AsText(HexToBytes(hex)));
    report.SetReport(Notify::PcscfAddress, record);
    return true;
}

bool ParseVendorUssd(CResponse& report, Cursor& line) {
    std::string_view text;
    if (!line.ReadQuotedString(text, kMaxTextLength)) return false;
    report.SetReport(Notify::VendorUssd, Blob::OfArray(text));
    return true;
}

void EndCallsIfModemRestarted(const CResponse& reply) {
    if (reply.GetErrorCode() != Error::ModemRestarted) return;
    Driver().port.ExitDataMode();
    BroadcastRemoteDisconnect();
}

}  // namespace vantor
