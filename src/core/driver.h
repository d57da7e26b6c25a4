#pragma once

#include <list>

#include "core/com_handle.h"
#include "core/command_queue.h"
#include "core/instance.h"
#include "core/receive_path.h"
#include "core/reply_slot.h"
#include "core/util/count_latch.h"
#include "platform/thread.h"

namespace vantor {

// The one driver object: what the threads share, and the threads themselves. Each member does its own locking.
class CRilDriver {
public:
    CRilDriver();
    ~CRilDriver();

    // Starts the command and response threads and waits until both run.
    [[nodiscard]] bool CreateQueuesAndThreads();
    // Ends every wait and joins every thread.
    void Stop();
    // Asked several times for each request. A look at the cancel event would take a trip through the scheduler.
    [[nodiscard]] bool IsStopping() const { return m_stopping; }

    bool StartThread(const char* name, std::function<void()> body);
    void Keep(std::shared_ptr<void> handle) { m_kept.Lock()->push_back(std::move(handle)); }

    const Event cancel{Event::ManualReset};
    const Event abortableCommandQueued;
    CComHandle port;
    CLockedList<CRilInstanceHandle> instances;
    CPriorityCmdQueue commands{cancel};
    CReplySlot replySlot{cancel};
    CReceivePath receivePath;

private:
    std::atomic<bool> m_stopping = false;  // set before the cancel event
    CCountLatch m_startLatch{2};
    Guarded<std::list<platform::Thread>> m_threads;
    Guarded<std::vector<std::shared_ptr<void>>> m_kept;
};

// Valid on the driver's threads and inside its entry points.
CRilDriver& Driver();

}  // namespace vantor
