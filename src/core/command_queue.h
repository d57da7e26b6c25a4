// The queue calls: the only way for a command to get to the modem.
#pragma once

#include "core/command.h"
#include "core/util/queues.h"

namespace vantor {

struct ByPriorityClass {
    bool operator()(const CCommand& a, const CCommand& b) const { return a.GetPriorityClass() < b.GetPriorityClass(); }
};

using CPriorityCmdQueue = CBoundedQueue<CCommand, 100, ByPriorityClass>;

// Queues a client's request, waiting for room as long as it takes. Gives the request id, or E_FAIL at shut-down.
HRESULT QueueCmd(CRilInstanceHandle& instance, CommandSpec details);

// Queues a command of the driver's own. The command and response threads must never wait for room without limit.
bool QueueCmdIgnoreRsp(CommandSpec details, Milliseconds waitForRoom = 2s);

// Puts back a command that had been taken out. It is completed with E_FAIL if that does not work.
void RequeueCmd(std::unique_ptr<CCommand> command, Milliseconds waitForRoom);

// Answers a request without a command. Gives the request id.
HRESULT CompleteAtOnce(CRilInstanceHandle& instance, const Blob& result = {});

// While it lives, the commands that this thread queues go in with no other thread's between them. They never wait
// for room, which the thread that makes room might be unable to make: they may overfill the queue instead.
class QueueBatch {
public:
    QueueBatch();

private:
    std::scoped_lock<platform::CriticalSection> m_queueCallLock;
};

}  // namespace vantor
