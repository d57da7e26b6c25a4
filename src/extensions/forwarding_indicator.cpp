#include "extensions/forwarding_indicator.h"

#include "extensions/sub_code.h"
#include "radio/sim_state.h"
#include "services/calls/cfu_state.h"
#include "services/sim/service_table.h"
#include "services/sim/sim_file_ids.h"
#include "services/sim/sim_file_reads.h"

namespace vantor {
namespace {

constexpr std::size_t kCfisRecordSize = 16;
constexpr std::size_t kCfisFlagsOffset = 1;
constexpr BYTE kUnused = 0xFF;

bool CardKeepsItInCfis() {
    return IsOneOf(g_dwSimCardType.load(), SimCardType::Usim, SimCardType::UsimWithSimServiceTable) &&
           (SIMSupportFlag & SimSupport::CphsSuccessors) != 0;
}

HRESULT QueueWrite(CRilInstanceHandle& instance, std::string text, std::function<void()> written,
                   std::string_view logSuffix = {}) {
    const HRESULT requestId =
        QueueCmd(instance, {.text = std::move(text),
                            .api = Api::SendRestrictedSimCmd,
                            .parser = OnceWritten(ParseSendRestrictedSimCmd, std::move(written))});
    if (Failed(requestId))
        DebugPrint("QueueCmd failed in func case: %u.%s", SubCode::SetForwardingIndicator, logSuffix);
    return requestId;
}

HRESULT WriteCfisRecord(CRilInstanceHandle& instance, DWORD line, BYTE flags, std::function<void()> written) {
    Bytes record(kCfisRecordSize, kUnused);
    record[kCfisFlagsOffset] = flags;
    return QueueWrite(instance,
                      Format("AT+CRSM=%u,%u,%u,%u,%u,%s\r", SimInstruction::UpdateRecord, EF::CFIS, line,
                             kAbsoluteRecordMode, record.size(), BytesToHex(record)),
                      std::move(written), Format(" (line %u)", line));
}

// The platform marks a forwarding that it knows of, so the mark is the state even where the client's own changes
// wait for the network's answer.
void Publish(DWORD lines) {
    DebugPrint("Updating Registry CFU_State.");
    PublishKnownCfuState(lines);
}

HRESULT WriteCfis(CRilInstanceHandle& instance, DWORD lines) {
    const CfuCopies wanted = CfuCopies::OfState(lines);
    if (!g_fLine2CFISPresent) {
        return WriteCfisRecord(instance, 1, wanted.bCFISBackup, [wanted, lines] {
            {
                const auto copies = g_cfuCopies.Lock();
                copies->bCFISBackup = wanted.bCFISBackup;
                copies->bCFISLine2Backup = wanted.bCFISLine2Backup;
            }
            Publish(lines);
        });
    }

    // The state is the SIM's once both records are written. The replies come one after the other.
    const auto line1Written = std::make_shared<std::atomic<bool>>(false);
    const HRESULT first = WriteCfisRecord(instance, 1, wanted.bCFISBackup, [wanted, line1Written] {
        g_cfuCopies.Lock()->bCFISBackup = wanted.bCFISBackup;
        *line1Written = true;
    });
    if (Failed(first)) return first;
    return WriteCfisRecord(instance, 2, wanted.bCFISLine2Backup, [wanted, lines, line1Written] {
        g_cfuCopies.Lock()->bCFISLine2Backup = wanted.bCFISLine2Backup;
        if (*line1Written) Publish(lines);
    });
}

HRESULT WriteCff(CRilInstanceHandle& instance, DWORD lines) {
    const BYTE flags = CfuCopies::OfState(lines).bCFFBackup;
    return QueueWrite(instance, Format("AT+CRSM=%u,%u,0,0,1,%02X\r", SimInstruction::UpdateBinary, EF::CFF, flags),
                      [flags, lines] {
                          g_cfuCopies.Lock()->bCFFBackup = flags;
                          Publish(lines);
                      });
}

}  // namespace

// With a record for each line the caller gets two completions, and the id of the second. The state is published
// when the SIM has taken what was written.
HRESULT SetForwardingIndicator(CRilInstanceHandle& instance, DWORD lines) {
    DebugPrint("Updating CFU EF in SIM.");
    const bool inCfis = CardKeepsItInCfis();
    if (lines > CfuState::Both) {
        DebugPrint("Unknown line number for Write %s.", inCfis ? "EF_CFIS" : "EF_CFF");
        return E_INVALIDARG;
    }

    return inCfis ? WriteCfis(instance, lines) : WriteCff(instance, lines);
}

}  // namespace vantor
