#include "services/sim/sim_file_objects.h"

#include "core/util/format.h"
#include "services/sim/sim_file_ids.h"
#include "services/sim/sim_file_reads.h"

namespace vantor {
namespace {

std::string CommandText(DWORD instruction, DWORD fileId, DWORD p1, DWORD p2, DWORD p3) {
    return Format("AT+CRSM=%u,%u,%u,%u,%u\r", instruction, fileId, p1, p2, p3);
}

}  // namespace

HRESULT CRSMStatus::Read() {
    return Execute(CommandText(SimInstruction::GetResponse, m_fileId, 0, 0, kElementaryFileInfoLength));
}

HRESULT CRSMStatus::Parse(Cursor reply) {
    Blob result;
    const HRESULT outcome = ParseGetSimRecordStatus(reply, result);
    m_status = result.As<SimRecordStatus>().value_or(SimRecordStatus{});
    return outcome;
}

CRSMContent::CRSMContent(DWORD instruction, DWORD fileId, DWORD p1, DWORD p2, DWORD length)
    : CSyncCmd(Api::SendRestrictedSimCmd),
      m_command(CommandText(instruction, fileId, p1, p2, length)),
      m_length(length) {}

HRESULT CRSMContent::Read() {
    return Execute(m_command);
}

HRESULT CRSMContent::Parse(Cursor reply) {
    Blob result;
    const HRESULT outcome = ParseSendRestrictedSimCmd(reply, result);
    const auto response = SimResponse::FromBlob(result);
    m_data = response && response->data.size() <= m_length ? response->data : Bytes();
    return outcome;
}

CRSMRecord::CRSMRecord(DWORD fileId, DWORD record, DWORD length)
    : CRSMContent(SimInstruction::ReadRecord, fileId, record, kAbsoluteRecordMode, length) {}

CRSMBinary::CRSMBinary(DWORD fileId, DWORD length) : CRSMContent(SimInstruction::ReadBinary, fileId, 0, 0, length) {}

}  // namespace vantor
