#pragma once

#include <functional>
#include <map>
#include <stdexcept>

#include "core/util/blob.h"
#include "platform/thread.h"
#include "vantor/notifications.h"
#include "vantor/requests.h"

namespace vantor::host {

// Something that the user is told, and that ends a script.
struct Failure : std::runtime_error {
    using runtime_error::runtime_error;
};

struct Completion {
    Result result;
    Blob data;
};

// Plays the device manager, which loads the driver, and one client of it. It uses the entry points and nothing else.
class Connection {
public:
    // Called on a thread of its own.
    using Listener = std::function<void(Notify code, const Blob& data)>;

    explicit Connection(Listener listener);
    ~Connection();

    // Waits for the completion. A request that needs none gives OK.
    Completion Request(Ioctl code, const std::optional<Blob>& input = std::nullopt);
    // For the codes that are served at once: the bytes returned.
    Blob Control(Ioctl code, const std::optional<Blob>& input, std::size_t outputSize);

private:
    void Listen();
    void FetchRecord();

    Listener m_listener;
    std::unique_ptr<void, BOOL (*)(void*)> m_context;
    std::unique_ptr<void, BOOL (*)(void*)> m_handle;
    std::optional<Event> m_recordsWaiting;
    Guarded<std::map<HRESULT, Completion>> m_completions;
    Event m_completed;
    Event m_stop;
    platform::Thread m_thread;
};

}  // namespace vantor::host
