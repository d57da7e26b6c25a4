#include "services/calls/forwarding_replies.h"

#include "core/handler.h"
#include "core/port_log.h"
#include "core/workers.h"
#include "radio/registration.h"
#include "services/calls/alternate_line.h"
#include "services/calls/forwarding.h"
#include "services/calls/info_class.h"
#include "services/calls/party_fields.h"
#include "services/calls/service_status.h"
#include "vantor/sim.h"

namespace vantor {
namespace {

using Record = CallForwardingRecord;

// A line of the reply whose status and class could be read. That much counts for the CFU state in any case.
struct Entry {
    ServiceStatus status{};
    DWORD classes = 0;  // as the modem gives them
    std::optional<Record> record;
};

// [,<number>,<type>[,<subaddr>,<satype>[,<time>]]]
bool ReadDestination(Cursor& line, Record& record) {
    TypedField field;
    if (!line.MatchComma()) return true;
    if (!ReadTypedField(line, field) || !field.IsComplete() || !field.ToAddress(record.address)) return false;
    record.params |= Record::kAddress;

    if (!line.MatchComma()) return true;
    if (!ReadTypedField(line, field)) return false;
    if (field.HasContent()) {
        record.subAddress = field.ToSubAddress();
        record.params |= Record::kSubAddress;
    }

    if (!line.MatchComma()) return true;
    record.params |= Record::kNoReplyTime;
    return line.ReadDecimal(record.noReplyTime);
}

// +CCFC: <status>,<class>, and the destination.
std::optional<Entry> ReadEntry(Cursor line) {
    Entry entry;
    DWORD status = 0;
    if (!line.ReadDecimal(status) || !line.MatchComma() || !line.ReadDecimal(entry.classes)) return std::nullopt;
    entry.status = StatusOfMode(status);
    Record record{.params = Record::kStatus | Record::kInfoClasses,
                  .status = entry.status,
                  .infoClasses = entry.classes == kLine2VoiceClass ? InfoClass::Voice : MapInfoClasses(entry.classes)};
    if (ReadDestination(line, record)) entry.record = record;
    return entry;
}

std::optional<std::vector<Entry>> ReadEntries(Cursor reply) {
    std::vector<Entry> entries;
    while (reply.MatchLineStart("+CCFC: ")) {
        std::string_view line;
        if (!reply.ReadUntilChar('\r', line) || !reply.MatchCrLf()) return std::nullopt;
        if (const auto entry = ReadEntry(Cursor(line))) entries.push_back(*entry);
    }
    return entries;
}

void Learn(CfuCopies& copies, const Entry& entry) {
    if (entry.status == ServiceStatus::Unknown || !(entry.classes & InfoClass::Voice)) return;
    const DWORD line = entry.classes == kLine2VoiceClass ? CfuState::Line2 : CfuState::Line1;
    copies.SetCff(line, entry.status == ServiceStatus::Enabled);
    copies.SetCfis(line, entry.status == ServiceStatus::Enabled);
}

// An answer about both lines replaces the copies; one about a single line leaves the other alone.
CfuCopies UpdateCopies(const std::vector<Entry>& entries, ForwardingLine asked) {
    g_dwPreviousCFLine = ForwardingLine::None;
    const auto copies = g_cfuCopies.Lock();
    if (asked == ForwardingLine::Both) *copies = {};
    for (const Entry& entry : entries) Learn(*copies, entry);
    return *copies;
}

DWORD StateOf(const CfuCopies& copies) {
    if (!g_fUseCFIS) return copies.StateByCff();
    PortLogPrintf("CFIS\r\n");
    return copies.StateByCfis();
}

void WriteToSim(const CfuCopies& copies) {
    const auto queue = [](std::string text) {
        QueueCmdIgnoreRsp({.text = std::move(text), .api = Api::SendRestrictedSimCmd});
    };
    const auto writeCfis = [&](DWORD record, BYTE flags) {
        queue(Format("AT+CRSM=220,28619,%u,4,16,FF0%xFFFFFFFFFFFFFFFFFFFFFFFFFFFF\r", record, flags & 1U));
    };
    if (!g_fUseCFIS) return queue(Format("AT+CRSM=214,28435,0,0,1,%2X\r", copies.bCFFBackup));
    writeCfis(1, copies.bCFISBackup);
    if (g_fLine2CFISPresent) writeCfis(2, copies.bCFISLine2Backup);
}

HRESULT ParseGetCallForwardingUnconditionalSettings(Cursor reply, Blob& /*result*/) {
    const auto entries = ReadEntries(reply);
    if (!entries) return E_FAIL;
    const CfuCopies copies = UpdateCopies(*entries, ForwardingLine::Both);
    WriteToSim(copies);
    const DWORD state = StateOf(copies);
    g_dwDeferredCFUState = state;
    PublishCfuState(state);
    return S_OK;
}

void FallBackOnDeferredState(bool answered) {
    if (answered) return;
    const DWORD state = g_dwDeferredCFUState;
    DebugPrint("HandleRxData: CFU Query Command failed, set %d to CFU_State.", state);
    PublishCfuState(state);
}

// At start-up only the entries for voice alone count.
CfuCopies LearnAtStartUp(const std::vector<Entry>& entries) {
    const auto copies = g_cfuCopies.Lock();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.status == ServiceStatus::Unknown || !IsOneOf(entry.classes, InfoClass::Voice, kLine2VoiceClass))
            continue;
        Learn(*copies, entry);
        DebugPrint("ParseCFUState: rgrcfs[%d] -> L%d voice %s.", i, entry.classes == kLine2VoiceClass ? 2 : 1,
                   entry.status == ServiceStatus::Enabled ? "enable" : "disable");
    }
    return *copies;
}

HRESULT ParseCFUState(Cursor reply, bool asCfis) {
    const auto entries = ReadEntries(reply);
    if (!entries) return E_FAIL;
    const CfuCopies copies = LearnAtStartUp(*entries);
    const bool byCfis = asCfis || g_fUseCFIS;
    const DWORD state = byCfis ? copies.StateByCfis() : copies.StateByCff();
    PortLogPrintf("Query CFU:%s\r\n", byCfis ? "CFIS" : "CFF");
    PublishCfuState(state);
    PortLogPrintf("Query CFU:bCFFBackup: %x, g_bCFISBackup: %x, g_bCFISLine2Backup: %x \r\n", copies.bCFFBackup,
                  copies.bCFISBackup, copies.bCFISLine2Backup);
    PortLogPrintf("Query CFU:dwCFUState: %d\r\n", state);
    BroadcastNotification(Notify::SimDataChanged, SimDataChange::CallIndicators);
    return S_OK;
}

CommandSpec CfuQuery(ReplyParser parser) {
    return {.text = "AT+CCFC=0,2\r", .api = Api::GetCallForwardingSettings, .parser = std::move(parser)};
}

void GetCFUStateThreadProc(const Event& networkAvailable, bool asCfis) {
    if (!IsRegistered(g_dwRegStatus)) {
        DebugPrint("GetCFUStateThreadProc: Does not camp on network.");
        DebugPrint("GetCFUStateThreadProc: Wait for camp on network.");
        if (!WaitUnlessQuit(networkAvailable)) return DebugPrint("GetCFUStateThreadProc: WaitForSingleObject failed.");
        DebugPrint("GetCFUStateThreadProc: Camp on network.");
    }
    g_cfuCopies.Store({});
    DebugPrint("GetCFUStateThreadProc: Queue AT+CCFC=0,2.");
    QueueCmdIgnoreRsp(CfuQuery([asCfis](Cursor reply, Blob& /*result*/) { return ParseCFUState(reply, asCfis); }));
}

}  // namespace

HRESULT ParseGetCallForwardingSettings(Cursor reply, Blob& result, std::optional<ForwardingLine> cfuLine) {
    const auto entries = ReadEntries(reply);
    if (!entries) return E_FAIL;
    // Clients know one line only, the current one.
    for (const Entry& entry : *entries) {
        if (entry.record && (entry.classes != kLine2VoiceClass || g_dwCurrentAddressId != 0))
            result.Append(*entry.record);
    }
    if (!cfuLine) return S_OK;

    const DWORD state = StateOf(UpdateCopies(*entries, *cfuLine));
    PublishKnownCfuState(state);
    return S_OK;
}

void QueryCfuAfterChange(const SentCommand& command, const CResponse& reply) {
    if (!g_switches.EnableQueryCFUStatus || !ChangesForwarding(command.api) || !reply.IsOk()) return;
    if (!command.text.starts_with("AT+CCFC=0,") && !command.text.starts_with("AT+CCFC=4,")) return;

    CommandSpec query = CfuQuery(ParseGetCallForwardingUnconditionalSettings);
    query.onEnd = FallBackOnDeferredState;
    const QueueBatch withoutWaiting;  // no room can be made while the command thread waits for this very reply
    if (QueueCmdIgnoreRsp(std::move(query)))
        DebugPrint("HandleRxData: Send CFU Query Command. g_dwQueryCFUCommand = 1.");
}

void StartCfuStateQuery(bool asCfis) {
    StartThread("GetCFUStateThreadProc", [networkAvailable = OpenNetworkAvailableEvent(), asCfis] {
        GetCFUStateThreadProc(networkAvailable, asCfis);
    });
}

}  // namespace vantor
