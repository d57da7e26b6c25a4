// The one place where a thread blocks. Private to the platform layer.
//
// Because every wait passes through here, the scheduler knows when all threads are blocked; on the simulated clock
// it then jumps to the earliest deadline.
#pragma once

#include <semaphore.h>

#include <optional>
#include <span>
#include <vector>

#include "platform/clock.h"

namespace platform::scheduler {

struct Waiter;

// What events, semaphores and the ends of threads come down to: a count that waits for a taker.
struct Signal {
    std::uint32_t count;
    std::uint32_t limit;
    bool takenByWait;
    std::vector<Waiter*> waiters;  // in order of arrival
};

// One blocked thread.
struct Waiter {
    Waiter() { sem_init(&wakeUp, 0, 0); }
    ~Waiter() { sem_destroy(&wakeUp); }
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

    sem_t wakeUp;
    const char* threadName = "";
    std::span<Signal* const> signals;
    std::optional<std::chrono::milliseconds> deadline;  // on the simulated clock
    std::optional<std::size_t> taken;
    bool released = false;
    Waiter* nextToWake = nullptr;
};

bool Raise(Signal& signal);  // false when the count is at its limit
void Clear(Signal& signal);

// The index of the first signal that could be taken, or nothing after the time-out.
std::optional<std::size_t> Await(std::span<Signal* const> signals, Milliseconds timeout);

void BeginDeferringWakeUps();
void EndDeferringWakeUps();

// The life of a thread: its creator admits it, then it enters and, in the end, leaves.
void Admit(Waiter& newThread);
void Enter(Waiter& self, const char* name);
void Leave();

void StartSimulation(bool oneThreadAtATime);
void StopSimulation();
std::optional<std::chrono::milliseconds> SimulatedTime();

}  // namespace platform::scheduler
