#include "core/instance.h"

#include "core/critical_error.h"
#include "core/driver.h"
#include "core/notification.h"
#include "core/util/fresh_start.h"
#include "core/util/strings.h"

namespace vantor {
namespace {

// The owner changes under the lock, so that the two broadcasts go out in the order of the changes.
platform::CriticalSection g_exclusiveModeLock;
std::atomic<const CRilInstanceHandle*> g_exclusiveOwner = nullptr;
const StartsAfresh kFreshStart(g_exclusiveOwner);

// Without its start-up commands the driver would never serve anybody again, the exclusive client included.
void CancelQueuedCommands() {
    const auto isCancellable = [](const CCommand& command) { return !command.Has(CmdOpt::Init); };
    for (const auto& command : Driver().commands.TakeAll(isCancellable)) command->Fail(Error::Cancelled);
}

}  // namespace

std::shared_ptr<CRilInstanceHandle> CRilInstanceHandle::Open() {
    if (g_exclusiveOwner) return nullptr;
    auto instance = std::make_shared<CRilInstanceHandle>();
    Driver().instances.AddHead(instance);
    return instance;
}

void CRilInstanceHandle::Close() {
    Driver().instances.Remove(shared_from_this());
    SetClientEvent();
    m_mailbox.Lock()->reset();

    const std::scoped_lock lock(g_exclusiveModeLock);
    if (!OwnsExclusiveMode()) return;
    g_exclusiveOwner = nullptr;
    BroadcastNotification(Notify::ExclusiveModeLeft);
}

bool CRilInstanceHandle::SetupNotificationQueue(std::string_view clientEventName, OutputView& output) {
    const auto mailbox = m_mailbox.Lock();
    if (output.Capacity() == 0 || mailbox->has_value()) return false;
    if (output.WriteTerminated(AnsiToWide(mailbox->emplace(clientEventName).queue.EventName()))) return true;
    // A client whose buffer was too small for the name may try again with a larger one.
    mailbox->reset();
    return false;
}

bool CRilInstanceHandle::GetNextNotification(OutputView& output) {
    RILDRVNOTIFICATION head;
    if (!output.Content().Read(head) || head.cbSize > output.Capacity()) return false;

    head.cbSizeNeeded = head.cbSize;
    const auto notificationFits = [&](const Record& next) {
        head.cbSizeNeeded = next.Size();
        return head.cbSizeNeeded <= head.cbSize;
    };
    Record record;
    const auto mailbox = m_mailbox.Lock();
    const HRESULT taken = *mailbox ? (*mailbox)->queue.Get(notificationFits, record) : S_FALSE;
    if (taken == S_OK) {
        head.dwCode = record.code;
        head.requestId = record.requestId;
    }
    const bool delivered = output.Write(head) && output.WriteBytes(record.data.View()) && taken != S_FALSE;
    output.SetReturned(delivered ? head.cbSize : 0);
    return delivered;
}

void CRilInstanceHandle::PostNotification(DWORD code, HRESULT requestId, const Blob& data) noexcept {
    const platform::DeferredWakeUps afterUnlocking;
    SurviveOutOfMemory("rilhand", [&] {
        if (const auto mailbox = m_mailbox.Lock(); *mailbox) (*mailbox)->queue.Put({code, requestId, data});
    });
}

void CRilInstanceHandle::SetClientEvent() {
    if (const auto mailbox = m_mailbox.Lock(); *mailbox) (*mailbox)->clientEvent.Set();
}

bool CRilInstanceHandle::EnterExclusiveMode() {
    const std::scoped_lock lock(g_exclusiveModeLock);
    if (g_exclusiveOwner || !Driver().instances.Find(this)) return false;
    g_exclusiveOwner = this;
    CancelQueuedCommands();
    BroadcastNotification(Notify::ExclusiveModeEntered);
    return true;
}

bool CRilInstanceHandle::OwnsExclusiveMode() const {
    return g_exclusiveOwner == this;
}

bool CheckInstanceAccess(const CRilInstanceHandle& instance) {
    return IsOneOf(g_exclusiveOwner.load(), nullptr, &instance);
}

}  // namespace vantor
