#pragma once

#include "core/util/basics.h"

namespace vantor {

// Opens when it has been counted down as often as it was armed for.
class CCountLatch {
public:
    explicit CCountLatch(DWORD target) : m_remaining(target) {}

    void CountDown() {
        if (--m_remaining == 0) m_open.Set();
    }

    [[nodiscard]] bool Wait(Milliseconds timeout) const { return m_open.Wait(timeout); }

private:
    std::atomic<DWORD> m_remaining;
    Event m_open{Event::ManualReset};
};

}  // namespace vantor
