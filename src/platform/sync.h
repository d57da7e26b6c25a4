// Events, semaphores, locks and waits.
#pragma once

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/clock.h"
#include "platform/guarded.h"

namespace platform {

namespace scheduler {
struct Signal;
}

// A handle to something that can be waited for. Copies refer to the same thing.
class Waitable {
public:
    // False after the time-out.
    [[nodiscard]] bool Wait(Milliseconds timeout) const;
    void Wait() const;

protected:
    explicit Waitable(std::shared_ptr<scheduler::Signal> signal) : m_signal(std::move(signal)) {}

    std::shared_ptr<scheduler::Signal> m_signal;

    friend std::optional<std::size_t> WaitAny(std::initializer_list<std::reference_wrapper<const Waitable>>,
                                              Milliseconds);
};

// The position of the first of up to eight objects that is signalled, or nothing after the time-out.
std::optional<std::size_t> WaitAny(std::initializer_list<std::reference_wrapper<const Waitable>> objects,
                                   Milliseconds timeout = kForever);

void Sleep(Milliseconds duration);

class Event : public Waitable {
public:
    enum Kind { AutoReset, ManualReset };

    explicit Event(Kind kind = AutoReset, bool set = false);

    // The event of that name, created clear if nobody holds it. It lives as long as any handle to it does.
    static Event Named(std::string_view name, Kind kind);
    static std::optional<Event> OpenExisting(std::string_view name);
    [[nodiscard]] bool ExistedAlready() const { return m_existedAlready; }

    void Set() const;
    void Reset() const;
    // Like any wait, this clears an auto-reset event.
    [[nodiscard]] bool IsSet() const { return Wait(Milliseconds{0}); }

private:
    explicit Event(std::shared_ptr<scheduler::Signal> existing)
        : Waitable(std::move(existing)), m_existedAlready(true) {}

    bool m_existedAlready = false;
};

class Semaphore : public Waitable {
public:
    Semaphore(std::uint32_t count, std::uint32_t maximum);

    bool Release() const;  // false when the count is at its maximum
};

// A recursive lock, for use with std::scoped_lock and Guarded.
class CriticalSection {
public:
    void lock();
    [[nodiscard]] bool try_lock();
    void unlock();

    [[nodiscard]] bool IsHeldByThisThread() const;

private:
    std::atomic<int> m_contenders = 0;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;
    Semaphore m_handOver{0, 1};
};

template <class T>
using Guarded = BasicGuarded<T, CriticalSection>;

// Events set in this scope are set at once, but their waiters start running only when it ends or this thread blocks.
// Declared before a lock, it keeps a woken thread from running straight into that lock.
class DeferredWakeUps {
public:
    DeferredWakeUps();
    ~DeferredWakeUps();
    DeferredWakeUps(const DeferredWakeUps&) = delete;
    DeferredWakeUps& operator=(const DeferredWakeUps&) = delete;
};

}  // namespace platform
