/*
 * Takes a command from its specification to its one completion. The constructor fills in the
 * timeout and marks text with a code as unlogged, SetOwner ties the command to a client by a
 * request id, and SendResponseToOwner ends it. RetryLater queues a copy from a thread of its own,
 * so the caller does not sit out the delay.
 */
#include "core/command.h"

#include <limits>

#include "core/command_queue.h"
#include "core/critical_error.h"
#include "core/instance.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"

namespace vantor {
namespace {

Guarded<HRESULT> g_lastRequestId;
const StartsAfresh kFreshStart(g_lastRequestId);

void RequeueCmdAfterDelay(CommandSpec details) {
    StartThread("RequeueCmdThread", [details = std::move(details)] {
        if (SleepUnlessQuit(details.retryDelay)) QueueCmdIgnoreRsp(details, kForever);
    });
}

}  // namespace

HRESULT GetNextCmdID() {
    const auto id = g_lastRequestId.Lock();
    // After 0x7FFFFFFF the remainder is 0 and the next id 1. An id of 0 or below would read as
    // S_OK or an error.
    return *id = *id % std::numeric_limits<HRESULT>::max() + 1;
}

CCommand::CCommand(CommandSpec details) : CommandSpec(std::move(details)), m_kind(ClassifyCommand(text)) {
    if (!timeout) timeout = GetAPIInfo(api).timeout;
    if (m_kind.carriesCode) options |= CmdOpt::Unlogged;
}

CCommand::~CCommand() {
    if (!m_completed) SurviveOutOfMemory("atcmd", [this] { Fail(E_FAIL); });
}

HRESULT CCommand::SetOwner(CRilInstanceHandle& owner) {
    m_owner = owner.weak_from_this();
    return m_requestId = GetNextCmdID();
}

int CCommand::GetPriorityClass() const {
    // Tested before Init, so these two stay in class 1 even with that option.
    if (IsOneOf(api, Api::SetBearerServiceOptions, Api::Urgent)) return 1;
    if (Has(CmdOpt::Init)) return 0;
    return Has(CmdOpt::Interrupts | CmdOpt::Abortable) ? 1 : 2;
}

void CCommand::SendResponseToOwner(DWORD code, const Blob& data) {
    // Later calls, the destructor's among them, find the flag set and do nothing.
    if (std::exchange(m_completed, true)) return;
    if (onEnd) onEnd(code == Raw(Result::Ok));
    const auto owner = m_owner.lock();
    if (owner && !Has(CmdOpt::Internal)) owner->PostNotification(code, m_requestId, data);
}

// A dial sets a call up whatever its text, also the toolkit's; the text tells the rest.
bool CCommand::IsSentOnce() const {
    return m_kind.sentOnce || IsOneOf(api, Api::Dial, Api::EnterGPRSDataMode);
}

void CCommand::RetryLater() {
    if (retries == 0 || IsSentOnce()) return;
    --retries;
    CommandSpec copy = *this;
    // This command still calls onEnd at its own end, and a copy that kept it would call it again.
    copy.onEnd = nullptr;
    notification.reset();
    RequeueCmdAfterDelay(std::move(copy));
}

}  // namespace vantor
