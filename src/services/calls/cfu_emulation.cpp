#include "services/calls/cfu_emulation.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "services/calls/cfu_state.h"
#include "services/calls/forwarding_replies.h"
#include "services/sim/subscriber.h"
#include "vantor/sim_files.h"

namespace vantor {
namespace {

constexpr std::string_view kCfisStatusQuery = "AT+CRSM=192,28619,0,0";
constexpr std::string_view kCffStatusQuery = "AT+CRSM=192,28435,0,0";
constexpr std::string_view kWritten = "+CRSM: 144,0\r\n0\r";

constexpr SimRecordStatus kCfisStatus{
    .params = SimRecordStatus::kType | SimRecordStatus::kItemCount | SimRecordStatus::kSize,
    .type = SimRecordType::LinearFixed,
    .itemCount = 1,
    .size = 16};
constexpr SimRecordStatus kCffStatus{
    .params = SimRecordStatus::kType | SimRecordStatus::kSize, .type = SimRecordType::Transparent, .size = 1};

bool g_fCFUQueryStarted = false;  // of the command thread
const StartsAfresh kFreshStart(g_fCFUQueryStarted);

FakeReply DescribeFile(std::string_view command) {
    const bool cfis = command.starts_with(kCfisStatusQuery);
    if (!cfis && !command.starts_with(kCffStatusQuery)) return std::nullopt;
    DebugPrint("CommandThread: Fake response for %S.", command);
    return cfis ? "+CRSM: 144,0,000000106FCB040011F0AA04020110\r\n0\r"
                : "+CRSM: 144,0,000000016F1304001100BB01020000\r\n0\r";
}

std::string CfisRecord(DWORD line, BYTE flags) {
    const std::string record = Format("+CRSM: 144,0,FF%02XFFFFFFFFFFFFFFFFFFFFFFFFFFFF", flags);
    DebugPrint("CommandThread: Fake L%u %s.", line, record);
    return record + "\r\n0\r";
}

FakeReply ReadFile(std::string_view command) {
    const CfuCopies copies = g_cfuCopies.Load();
    if (command.starts_with("AT+CRSM=178,28619,1,4,16")) return CfisRecord(1, copies.bCFISBackup);
    if (command.starts_with("AT+CRSM=178,28619,2,4,16")) return CfisRecord(2, copies.bCFISLine2Backup);
    if (!command.starts_with("AT+CRSM=176,28435,0,0,1")) return std::nullopt;
    if (!copies.HoldsKnownCff()) return std::nullopt;
    const std::string reply = Format("+CRSM: 144,0,%02X\r\n0\r", copies.bCFFBackup);
    DebugPrint("CommandThread: Fake %S for 2G SIM.", reply);
    return reply;
}

// The writer brings the copies up to date once this answer has come, as it would on the SIM's own.
FakeReply WriteFile(std::string_view command) {
    if (command.starts_with("AT+CRSM=220,28619")) {
        DebugPrint("CommandThread: Fake ok for %S.", command);
    } else if (command.starts_with("AT+CRSM=214,28435,0,0,1,")) {
        DebugPrint("CommandThread: Fake ok for %S 2G SIM.", command);
    } else {
        return std::nullopt;
    }
    return std::string(kWritten);
}

}  // namespace

FakeReply EmulateForwardingFiles(const CCommand& command) {
    if (!g_switches.EnableRecordCFUState || !IsOneOf(command.api, Api::SendRestrictedSimCmd, Api::GetSimRecordStatus))
        return std::nullopt;
    if (!g_fCFUQueryStarted) {
        if (command.text.starts_with(kCffStatusQuery)) DebugPrint("CommandThread: Get 2G_CFIS response.");
        return std::nullopt;
    }
    if (FakeReply reply = DescribeFile(command.text)) return reply;
    if (FakeReply reply = ReadFile(command.text)) return reply;
    return WriteFile(command.text);
}

void BeginForwardingEmulation(const CCommand& command, CResponse& response) {
    if (!g_switches.EnableRecordCFUState || g_fCFUQueryStarted) return;
    if (command.api != Api::GetSimRecordStatus || !response.Is(Result::Error)) return;
    const bool cfis = command.text.starts_with(kCfisStatusQuery);
    if (!cfis && !command.text.starts_with(kCffStatusQuery)) return;

    g_fCFUQueryStarted = true;
    // The stored state holds only for the SIM that it was stored with.
    const auto stored = g_fSimNotChanged ? PublishedCfuState() : std::nullopt;
    if (!stored || *stored > CfuState::Both) return StartCfuStateQuery(cfis);

    g_cfuCopies.Store(CfuCopies::OfState(*stored));
    SignalCfuUpdate();
    response.blob = Blob::Of(cfis ? kCfisStatus : kCffStatus);
    response.SetResult(Result::Ok);
}

}  // namespace vantor
