#include "services/sim/sim_file_reads.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "core/util/sim_status.h"
#include "services/sim/forwarding_files.h"
#include "services/sim/mailbox.h"
#include "services/sim/service_table.h"

namespace vantor {
namespace {

// What the command that is being answered reads. These belong to the command thread.
bool g_fCFFReadPending = false;
bool g_fCFISReadPending = false;
bool g_fCFISLine2ReadPending = false;
bool g_fServiceTableReadPending = false;
const StartsAfresh kFreshStart(g_fCFFReadPending, g_fCFISReadPending, g_fCFISLine2ReadPending,
                               g_fServiceTableReadPending);

}  // namespace

void MarkSimFileRead(const CCommand& command) {
    const auto reads = [&](std::string_view start) {
        return command.api == Api::SendRestrictedSimCmd && command.text.starts_with(start);
    };
    g_fCFFReadPending = reads("AT+CRSM=176,28435,0,0");
    g_fCFISReadPending = reads("AT+CRSM=178,28619,1,4,16");
    g_fCFISLine2ReadPending = reads("AT+CRSM=178,28619,2,4,16");
    g_fServiceTableReadPending = reads("AT+CRSM=176,28472,0,0");
    MarkLine2MailboxRead(command);

    if (g_fCFISReadPending) QueueLine2CfisRead();
    if (g_fServiceTableReadPending) DebugPrint("CommandThread: Read EF_UST again.");
}

HRESULT ParseSendRestrictedSimCmd(Cursor reply, Blob& result) {
    const auto response = SimResponse::Parse(reply, "+CRSM: ");
    if (!response) return E_FAIL;

    if (g_fCFFReadPending) LearnFromCff(response->data);
    if (g_fCFISReadPending) LearnFromCfis(response->data);
    if (g_fCFISLine2ReadPending) LearnFromLine2Cfis(response->data);
    if (g_fServiceTableReadPending) LearnCphsSuccessors(response->data);
    LearnFromMailboxRecord(response->data);
    result = response->ToBlob();
    return S_OK;
}

ReplyParser OnceWritten(ReplyParser parser, std::function<void()> written) {
    return [parser = std::move(parser), written = std::move(written)](Cursor reply, Blob& result) {
        const HRESULT outcome = parser(reply, result);
        const auto response = Failed(outcome) ? std::nullopt : SimResponse::FromBlob(result);
        if (response && SimStatusWordsMeanWritten(response->sw1, response->sw2)) written();
        return outcome;
    };
}

void QueueOwnSimCommand(std::string text, CmdOpt options, ReplyParser parser) {
    QueueCmdIgnoreRsp(
        {.text = std::move(text), .api = Api::SendRestrictedSimCmd, .options = options, .parser = std::move(parser)});
}

}  // namespace vantor
