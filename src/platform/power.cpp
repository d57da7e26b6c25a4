/*
 * Keeps the power state and the listeners' queues behind one lock. SetPowerState stores the new
 * flags and passes them to NotifyPower, which appends a message to the queue of each listener
 * still alive and sets its event; Read takes the messages off one at a time. The queues have no
 * lock of their own and rely on the manager's.
 */
#include "platform/power.h"

#include <vector>

#include "platform/journal.h"
#include "platform/model.h"

namespace platform {

struct PowerNotifications::Queue {
    Event arrived;
    std::deque<PowerNotification> messages;
};

namespace {

constexpr std::size_t kQueueLength = 3;

struct PowerManager {
    std::optional<UnattendedBlock> block;  // made at first use, on the clock that runs then
    std::vector<std::weak_ptr<PowerNotifications::Queue>> listeners;

    UnattendedBlock& Block() { return block ? *block : block.emplace(); }
};

ModelState<PowerManager> g_manager;

}  // namespace

void SwitchDeviceOn() {
    journal::Write(journal::Kind::Power, "notification 6, 0");
}

void ResetIdleTimer() {
    journal::Write(journal::Kind::Power, "idle timer reset");
}

std::uint32_t SystemPowerState() {
    return g_manager.Lock()->Block().powerState;
}

// The queue gets a copy of this object's Event part to signal. The manager holds it weakly, so a
// listener that is gone just expires and is swept out here at the next registration.
PowerNotifications::PowerNotifications() : m_queue(std::make_shared<Queue>(Queue{.arrived = *this})) {
    const auto manager = g_manager.Lock();
    std::erase_if(manager->listeners, [](const auto& listener) { return listener.expired(); });
    manager->listeners.push_back(m_queue);
}

std::optional<PowerNotification> PowerNotifications::Read() {
    const auto manager = g_manager.Lock();
    if (m_queue->messages.empty()) return std::nullopt;
    PowerNotification first = std::move(m_queue->messages.front());
    m_queue->messages.pop_front();
    return first;
}

void WithUnattendedBlock(const std::function<void(UnattendedBlock&)>& change) {
    change(g_manager.Lock()->Block());
}

void model::NotifyPower(const PowerNotification& notification) {
    const auto manager = g_manager.Lock();
    for (const auto& listener : manager->listeners) {
        const auto queue = listener.lock();
        if (!queue) continue;
        // A full queue loses its oldest message: after a fourth notification, the second to the
        // fourth remain.
        if (queue->messages.size() == kQueueLength) queue->messages.pop_front();
        queue->messages.push_back(notification);
        queue->arrived.Set();
    }
}

void model::SetPowerState(std::uint32_t flags) {
    // The lock ends with this statement, before NotifyPower takes it again.
    g_manager.Lock()->Block().powerState = flags;
    // On wins over Unattended; flags with neither bit are named suspend.
    const char* name = flags & PowerState::On ? "on" : flags & PowerState::Unattended ? "unattended" : "suspend";
    NotifyPower({PowerNotification::Transition, flags, name});
}

}  // namespace platform
