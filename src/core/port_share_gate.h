#pragma once

#include <functional>

#include "core/util/basics.h"

namespace vantor {

// Shares a port between the calls of the virtual serial port, any number at once, and the driver, which needs it to
// itself. The cancel event fails every wait.
class CPortShareGate {
public:
    explicit CPortShareGate(Event cancel) : m_cancel(std::move(cancel)) {}

    [[nodiscard]] bool Acquire();
    void Release();

    // Lets no new user in, and calls `recall` until the present ones have left or five seconds have passed.
    [[nodiscard]] bool AcquireExclusive(const std::function<void()>& recall);
    void ReleaseExclusive() { m_port.Release(); }

private:
    [[nodiscard]] bool Take(const platform::Semaphore& semaphore, Milliseconds timeout = kForever) const;

    Event m_cancel;
    platform::Semaphore m_turnstile{1, 1};
    platform::Semaphore m_port{1, 1};
    Guarded<DWORD> m_users;
};

}  // namespace vantor
