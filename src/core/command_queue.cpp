#include "core/command_queue.h"

#include "core/driver.h"

namespace vantor {
namespace {

// Room for the longest start-up string and all that restores the modem's state behind it.
constexpr std::size_t kBatchReserve = 512;

platform::CriticalSection g_queueCallLock;

bool Put(std::unique_ptr<CCommand>& command, Milliseconds waitForRoom) {
    CPriorityCmdQueue& queue = Driver().commands;
    if (g_queueCallLock.IsHeldByThisThread()) return queue.TryPut(command, kBatchReserve);
    const auto tryPut = [&] {
        const platform::DeferredWakeUps afterUnlocking;
        const std::scoped_lock lock(g_queueCallLock);
        return queue.TryPut(command);
    };
    return queue.PutWith(tryPut, waitForRoom);
}

}  // namespace

HRESULT QueueCmd(CRilInstanceHandle& instance, CommandSpec details) {
    auto command = std::make_unique<CCommand>(std::move(details));
    const HRESULT requestId = command->SetOwner(instance);
    const bool concernsWatcher = command->Has(CmdOpt::Interrupts | CmdOpt::Abortable | CmdOpt::AbortableAnswer);
    if (!Put(command, kForever)) {
        command->ClearOwner();  // the request is refused, and so must not complete as well
        return E_FAIL;
    }
    if (concernsWatcher) Driver().abortableCommandQueued.Set();
    return requestId;
}

bool QueueCmdIgnoreRsp(CommandSpec details, Milliseconds waitForRoom) {
    details.options |= CmdOpt::Internal;
    auto command = std::make_unique<CCommand>(std::move(details));
    return Put(command, waitForRoom);
}

void RequeueCmd(std::unique_ptr<CCommand> command, Milliseconds waitForRoom) {
    Put(command, waitForRoom);
}

HRESULT CompleteAtOnce(CRilInstanceHandle& instance, const Blob& result) {
    const HRESULT requestId = GetNextCmdID();
    instance.PostNotification(Raw(Result::Ok), requestId, result);
    return requestId;
}

QueueBatch::QueueBatch() : m_queueCallLock(g_queueCallLock) {}

}  // namespace vantor
