#include "core/port_share_gate.h"

namespace vantor {

bool CPortShareGate::Take(const platform::Semaphore& semaphore, Milliseconds timeout) const {
    return platform::WaitAny({m_cancel, semaphore}, timeout) == 1U;
}

bool CPortShareGate::Acquire() {
    if (!Take(m_turnstile)) return false;
    const auto users = m_users.Lock();
    m_turnstile.Release();
    if (*users == 0 && !Take(m_port)) return false;
    ++*users;
    return true;
}

void CPortShareGate::Release() {
    if (--*m_users.Lock() == 0) m_port.Release();
}

bool CPortShareGate::AcquireExclusive(const std::function<void()>& recall) {
    constexpr int kRounds = 10;
    constexpr Milliseconds kRound = 500ms;
    if (!Take(m_turnstile)) return false;
    bool acquired = false;
    for (int round = 0; round < kRounds && !acquired && !m_cancel.IsSet(); ++round) {
        recall();
        acquired = Take(m_port, kRound);
    }
    m_turnstile.Release();
    return acquired;
}

}  // namespace vantor
