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

HRESULT QueueWrite(CRilInstanceHandle& instance, std::string text, std::string_view logSuffix = {}) {
    const HRESULT requestId = QueueCmd(
        instance, {.text = std::move(text), .api = Api::SendRestrictedSimCmd, .parser = ParseSendRestrictedSimCmd});
    if (Failed(requestId))
        DebugPrint("QueueCmd failed in func case: %u.%s", SubCode::SetForwardingIndicator, logSuffix);
    return requestId;
}

HRESULT WriteCfisRecord(CRilInstanceHandle& instance, DWORD line, BYTE flags) {
    Bytes record(kCfisRecordSize, kUnused);
    record[kCfisFlagsOffset] = flags;
    return QueueWrite(instance,
                      Format("AT+CRSM=%u,%u,%u,%u,%u,%s\r", SimInstruction::UpdateRecord, EF::CFIS, line,
                             kAbsoluteRecordMode, record.size(), BytesToHex(record)),
                      Format(" (line %u)", line));
}

HRESULT WriteCfis(CRilInstanceHandle& instance, const CfuCopies& wanted) {
    HRESULT requestId = WriteCfisRecord(instance, 1, wanted.bCFISBackup);
    if (Failed(requestId)) return requestId;
    g_cfuCopies.Lock()->bCFISBackup = wanted.bCFISBackup;

    if (g_fLine2CFISPresent) requestId = WriteCfisRecord(instance, 2, wanted.bCFISLine2Backup);
    if (!Failed(requestId)) g_cfuCopies.Lock()->bCFISLine2Backup = wanted.bCFISLine2Backup;
    return requestId;
}

HRESULT WriteCff(CRilInstanceHandle& instance, const CfuCopies& wanted) {
    const HRESULT requestId = QueueWrite(
        instance, Format("AT+CRSM=%u,%u,0,0,1,%02X\r", SimInstruction::UpdateBinary, EF::CFF, wanted.bCFFBackup));
    if (!Failed(requestId)) g_cfuCopies.Lock()->bCFFBackup = wanted.bCFFBackup;
    return requestId;
}

}  // namespace

// With a record for each line the caller gets two completions, and the id of the second.
HRESULT SetForwardingIndicator(CRilInstanceHandle& instance, DWORD lines) {
    DebugPrint("Updating CFU EF in SIM.");
    const bool inCfis = CardKeepsItInCfis();
    if (lines > CfuState::Both) {
        DebugPrint("Unknown line number for Write %s.", inCfis ? "EF_CFIS" : "EF_CFF");
        return E_INVALIDARG;
    }

    const CfuCopies wanted = CfuCopies::OfState(lines);
    const HRESULT requestId = inCfis ? WriteCfis(instance, wanted) : WriteCff(instance, wanted);
    if (Failed(requestId)) return requestId;
    DebugPrint("Updating Registry CFU_State.");
    PublishCfuState(lines);
    return requestId;
}

}  // namespace vantor
