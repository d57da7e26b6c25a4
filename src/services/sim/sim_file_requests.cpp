#include "services/sim/sim_file_requests.h"

#include "core/handler.h"
#include "core/util/sim_status.h"
#include "extensions/sim_replies.h"
#include "radio/sim_state.h"
#include "services/network/eons.h"
#include "services/phonebook/phonebook_reference.h"
#include "services/sim/forwarding_files.h"
#include "services/sim/mailbox.h"
#include "services/sim/service_table.h"
#include "services/sim/sim_file_ids.h"
#include "services/sim/sim_file_reads.h"

namespace vantor {
namespace {

using Parameters = SimCommandParameters;

std::optional<DWORD> PhsmIndexOf(DWORD fileId) {
    const bool tableApplies = g_dwSimCardType == SimCardType::Usim && g_dwEnableTransferToPHSM == 1;
    return tableApplies ? FindPhsmFileIndex(fileId) : std::nullopt;
}

std::string CommandStart(DWORD instruction, DWORD fileId, std::optional<DWORD> phsmIndex) {
    return phsmIndex ? Format("AT+PHSM=%u,%u", instruction, *phsmIndex) : Format("AT+CRSM=%u,%u", instruction, fileId);
}

bool IsBlockedMailboxWrite(SimCommand command, DWORD fileId) {
    return command == SimCommand::UpdateRecord && IsOneOf(fileId, EF::Mailbox, EF::MBDN, EF::EXT1, EF::EXT6) &&
           GetRegistryBOOL(Key::PhoneSetting, "BlockWriteMBDN");
}

bool IsMailboxOfLine1(SimCommand command, const Parameters& file) {
    return IsOneOf(command, SimCommand::ReadRecord, SimCommand::UpdateRecord) &&
           IsOneOf(file.fileId, EF::Mailbox, EF::MBDN) && file.p1 == 1 && file.p2 == kAbsoluteRecordMode;
}

// Gives what to do once the SIM has taken the write, if anything.
std::function<void()> RewriteData(SimCommand command, const Parameters& file, std::span<BYTE> data) {
    if (command == SimCommand::UpdateRecord && file.fileId == EF::MWIS) SetVoiceMailCount(data);
    if (command == SimCommand::UpdateRecord && file.fileId == EF::CFIS && file.p1 == 1) return MergeCfisWrite(data);
    if (command == SimCommand::UpdateBinary && file.fileId == EF::CFF) return MergeCffWrite(data);
    return {};
}

struct Operands {
    std::string text;  // what follows the file in the command
    std::function<void()> written;
};

Operands PrepareOperands(SimCommand command, const Parameters& file, ByteView clientData) {
    if (!HasAll(file.params, Parameters::kP1 | Parameters::kP2 | Parameters::kP3)) return {};
    const DWORD p1 = IsMailboxOfLine1(command, file) && UsesLine2Mailbox() ? 2 : file.p1;
    Bytes data(clientData.begin(), clientData.end());
    auto written = RewriteData(command, file, data);
    return {Format(",%u,%u,%u%s%s", p1, file.p2, file.p3, data.empty() ? "" : ",", BytesToHex(data)),
            std::move(written)};
}

Api ApiOf(SimCommand command, const Parameters& file) {
    const bool readsMailboxName = g_switches.EnableOverrideVmailAlphaIdFromSIM && command == SimCommand::ReadRecord &&
                                  file.fileId == EF::Mailbox && file.p2 == kAbsoluteRecordMode;
    if (readsMailboxName && file.p1 == 1) return Api::ReadMailboxAlpha1;
    if (readsMailboxName && file.p1 == 2) return Api::ReadMailboxAlpha2;
    return Api::SendRestrictedSimCmd;
}

HRESULT ParsePhsmSimRecordStatus(Cursor reply, Blob& result) {
    Blob answer;
    if (const HRESULT outcome = ParsePHSM(reply, answer); Failed(outcome)) return outcome;
    const auto response = SimResponse::FromBlob(answer);
    return response ? DescribeSimFile(*response, result) : E_FAIL;
}

}  // namespace

HRESULT RILDrv_SendRestrictedSimCmd(CRilInstanceHandle& instance, SimCommand command, const Parameters& parameters,
                                    InputView input) {
    if (!CheckInstanceAccess(instance) || IsBlockedMailboxWrite(command, parameters.fileId)) return E_FAIL;
    const auto instruction = ToModem(kSimInstructions, command);
    if (!instruction) return E_INVALIDARG;
    if (!(parameters.params & Parameters::kFileId)) {
        return QueueCmd(instance, {.text = Format("AT+CRSM=%u\r", *instruction),
                                   .api = Api::SendRestrictedSimCmd,
                                   .parser = ParseSendRestrictedSimCmd});
    }

    const auto phsmIndex = PhsmIndexOf(parameters.fileId);
    Operands operands = PrepareOperands(command, parameters, input.Rest());
    ReplyParser parser = phsmIndex ? ParsePHSM : ParseSendRestrictedSimCmd;
    if (operands.written) parser = OnceWritten(std::move(parser), std::move(operands.written));
    return QueueCmd(instance, {.text = CommandStart(*instruction, parameters.fileId, phsmIndex) + operands.text + '\r',
                               .api = ApiOf(command, parameters),
                               .options = parameters.fileId == EF::IMSI ? CmdOpt::Unlogged : CmdOpt::None,
                               .parser = std::move(parser)});
}

HRESULT GetSimRecordStatus(CRilInstanceHandle& instance, DWORD fileId) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    // HideApplicationDirectory goes by the service table, which is otherwise read with the operator names.
    if (fileId == EF::DIR && CardMayHaveCphsSuccessors() && !g_eons.IsReady()) {
        QueueOwnSimCommand("AT+CRSM=176,28472,0,0,7\r", CmdOpt::ParseAnyReply);
    }

    const auto phsmIndex = PhsmIndexOf(fileId);
    const DWORD length = IsSimElementaryFileId(fileId) ? kElementaryFileInfoLength : kDirectoryInfoLength;
    return QueueCmd(
        instance, {.text = Format("%s,0,0,%u\r", CommandStart(SimInstruction::GetResponse, fileId, phsmIndex), length),
                   .api = phsmIndex ? Api::SendRestrictedSimCmd : Api::GetSimRecordStatus,
                   .parser = phsmIndex ? ParsePhsmSimRecordStatus : ParseGetSimRecordStatus});
}

}  // namespace vantor
