// The power manager.
#pragma once

#include <deque>
#include <string>

#include "platform/sync.h"

namespace platform {

// Sends the policy notification that switches the device on: the journal line "notification 6, 0".
void SwitchDeviceOn();
// The journal line "idle timer reset".
void ResetIdleTimer();

namespace PowerState {
inline constexpr std::uint32_t On = 0x00010000;
inline constexpr std::uint32_t Suspend = 0x00200000;
inline constexpr std::uint32_t Unattended = 0x00400000;
inline constexpr std::uint32_t Password = 0x10000000;
}  // namespace PowerState

std::uint32_t SystemPowerState();

struct PowerNotification {
    enum Message : std::uint32_t { Transition = 1, Resume = 2, StatusChange = 4, InfoChange = 8 };

    Message message;
    std::uint32_t flags = 0;
    std::string stateName;
};

// Holds the power manager's last three notifications, and is signalled when one arrives.
class PowerNotifications : public Event {
public:
    PowerNotifications();

    std::optional<PowerNotification> Read();

    struct Queue;

private:
    std::shared_ptr<Queue> m_queue;
};

// The kernel's words that decide when an unattended device suspends.
struct UnattendedBlock {
    std::uint32_t powerState = PowerState::On | PowerState::Password;
    std::uint32_t deadline = TickCount();
    std::uint32_t owner = 0;
    std::uint32_t lockWord = 0;
};

// Runs `change` on them with interrupts off: it must not wait.
void WithUnattendedBlock(const std::function<void(UnattendedBlock&)>& change);

namespace model {
void NotifyPower(const PowerNotification& notification);
// A transition to that state.
void SetPowerState(std::uint32_t flags);
}  // namespace model

}  // namespace platform
