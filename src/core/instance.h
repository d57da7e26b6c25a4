#pragma once

#include "core/util/buffers.h"
#include "core/util/queues.h"
#include "vantor/notifications.h"

namespace vantor {

// One open client. Commands refer to it weakly, so what completes after it has closed goes nowhere.
class CRilInstanceHandle : public std::enable_shared_from_this<CRilInstanceHandle> {
public:
    // Null while another client has exclusive mode.
    static std::shared_ptr<CRilInstanceHandle> Open();
    void Close();

    // Can be done once. The output gets the name of the event that is set while records wait.
    [[nodiscard]] bool SetupNotificationQueue(std::string_view clientEventName, OutputView& output);
    [[nodiscard]] bool GetNextNotification(OutputView& output);
    // A client that has not set its queue up receives nothing.
    void PostNotification(DWORD code, HRESULT requestId, const Blob& data) noexcept;
    void SetClientEvent();

    // Shuts all other clients out until this one closes, and cancels the commands that are queued.
    [[nodiscard]] bool EnterExclusiveMode();
    [[nodiscard]] bool OwnsExclusiveMode() const;

private:
    struct Record {
        [[nodiscard]] DWORD Size() const { return static_cast<DWORD>(sizeof(RILDRVNOTIFICATION) + data.Size()); }

        DWORD code = 0;
        HRESULT requestId = 0;
        Blob data;
    };

    struct Mailbox {
        explicit Mailbox(std::string_view eventName) : clientEvent(Event::Named(eventName, Event::ManualReset)) {}

        CUnboundedQueue<Record> queue;
        Event clientEvent;
    };

    Guarded<std::optional<Mailbox>> m_mailbox;
};

// False while another client has exclusive mode. Every request handler asks this first.
[[nodiscard]] bool CheckInstanceAccess(const CRilInstanceHandle& instance);

}  // namespace vantor
