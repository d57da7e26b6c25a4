/*
 * Blocks and wakes threads on counted signals, by the real clock or in a simulation with a clock
 * of its own. One mutex guards the signals, their waiters and the simulation. Await queues a
 * Waiter from its own stack at each signal and sleeps on the waiter's semaphore; Raise decides
 * what the waiter gets, releases it and posts the semaphore once the mutex is free. When no
 * simulated thread is running, StopRunning passes the turn to a runnable one or moves time to the
 * nearest deadline. A new thread goes through Admit and Enter and finishes with Leave.
 */
#include "platform/scheduler.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/race_detector.h"

namespace platform::scheduler {
namespace {

using std::chrono::milliseconds;

struct Simulation {
    bool oneThreadAtATime = true;
    // Starts at 1 for the thread that starts the simulation.
    int running = 1;
    // Released threads waiting for their turn; used only when one thread runs at a time.
    std::deque<Waiter*> runnable;
    std::vector<Waiter*> blocked;
};

std::mutex g_mutex;
std::optional<Simulation> g_simulation;

constexpr milliseconds::rep kRealClock = -1;
// Atomic so that SimulatedTime can read it without the lock. Simulated time starts at 0, which
// leaves -1 free to mean the real clock.
std::atomic<milliseconds::rep> g_simulatedTime = kRealClock;

thread_local const char* t_name = "main";
// Head of this thread's own list of waiters still to be posted, linked through nextToWake.
thread_local Waiter* t_toWake = nullptr;
thread_local int t_deferrals = 0;

// Threads are woken only after the lock is given up; on one processor they would otherwise run straight into it.
void WakeLater(Waiter& waiter) {
    waiter.nextToWake = std::exchange(t_toWake, &waiter);
}

void WakeNow() {
    while (Waiter* waiter = t_toWake) {
        // The link is read before the post: once woken, the other thread may return from Block and
        // its Waiter is gone.
        t_toWake = waiter->nextToWake;
        sem_post(&waiter->wakeUp);
    }
}

class SchedulerLock {
public:
    SchedulerLock() { g_mutex.lock(); }
    ~SchedulerLock() {
        g_mutex.unlock();
        if (t_deferrals == 0) WakeNow();
    }

private:
    // As a member it is constructed before the mutex is locked and destroyed after the wake-ups,
    // so it covers both.
    [[maybe_unused]] race_detector::Unseen m_unseen;
};

void MakeRunnable(Waiter& waiter) {
    if (g_simulation && g_simulation->oneThreadAtATime) {
        g_simulation->runnable.push_back(&waiter);
        return;
    }
    // Counted as running before it really wakes, so that time cannot jump in between.
    if (g_simulation) ++g_simulation->running;
    WakeLater(waiter);
}

void Unlink(Waiter& waiter) {
    // The waiter must leave each queue it stands in, since it dies when Block returns.
    for (Signal* signal : waiter.signals) std::erase(signal->waiters, &waiter);
    if (g_simulation) std::erase(g_simulation->blocked, &waiter);
}

void Release(Waiter& waiter) {
    waiter.released = true;
    Unlink(waiter);
    MakeRunnable(waiter);
}

[[noreturn]] void ReportDeadlock() {
    std::fputs("Deadlock: every thread is blocked and none has a deadline:\n", stderr);
    for (const Waiter* waiter : g_simulation->blocked) std::fprintf(stderr, "  %s\n", waiter->threadName);
    std::abort();
}

void JumpToNextDeadline() {
    Waiter* next = nullptr;
    for (Waiter* waiter : g_simulation->blocked) {
        // The strict comparison lets the thread that blocked first win a tie. At time 100, sleeps
        // of 50 and 20 give deadlines 150 and 120, and the clock moves to 120.
        if (waiter->deadline && (!next || waiter->deadline < next->deadline)) next = waiter;
    }
    if (!next) ReportDeadlock();
    g_simulatedTime.store(next->deadline->count(), std::memory_order_relaxed);
    // No signal was taken for this waiter, so its wait ends as a timeout.
    Release(*next);
}

// The calling thread blocks or ends: on the simulated clock somebody else must then run.
void StopRunning() {
    if (!g_simulation || --g_simulation->running > 0) return;
    if (g_simulation->runnable.empty()) JumpToNextDeadline();
    // Still empty when threads may run together: the release has then already counted the thread
    // and listed its wake-up.
    if (g_simulation->runnable.empty()) return;
    ++g_simulation->running;
    WakeLater(*g_simulation->runnable.front());
    g_simulation->runnable.pop_front();
}

std::optional<std::size_t> TakeFirst(std::span<Signal* const> signals) {
    const auto raised = std::ranges::find_if(signals, [](const Signal* signal) { return signal->count > 0; });
    if (raised == signals.end()) return std::nullopt;
    // The lowest raised index wins. Other signals keep their count and stay raised for further
    // waits.
    if ((*raised)->takenByWait) --(*raised)->count;
    return raised - signals.begin();
}

void SleepUntilWoken(Waiter& self) {
    while (sem_wait(&self.wakeUp) != 0) continue;
}

bool SleepUntilWoken(Waiter& self, Milliseconds timeout) {
    // An absolute end keeps interrupted waits from adding up. It is split for timespec: 2.75 s
    // becomes 2 s and 750000000 ns.
    const auto end = std::chrono::steady_clock::now().time_since_epoch() + milliseconds{timeout};
    const auto seconds = std::chrono::floor<std::chrono::seconds>(end);
    const timespec until{static_cast<time_t>(seconds.count()), static_cast<long>((end - seconds).count())};
    while (sem_clockwait(&self.wakeUp, CLOCK_MONOTONIC, &until) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

std::optional<std::size_t> Block(std::span<Signal* const> signals, Milliseconds timeout) {
    const race_detector::Unseen unseen;
    const auto simulatedTime = SimulatedTime();
    Waiter self;
    {
        const SchedulerLock lock;
        if (const auto taken = TakeFirst(signals)) return taken;
        // No time and no signals is not a poll but a yield: it goes on to block with a deadline of
        // now, so runnable threads go first.
        if (timeout.count() == 0 && !signals.empty()) return std::nullopt;
        self.threadName = t_name;
        self.signals = signals;
        for (Signal* signal : signals) signal->waiters.push_back(&self);
        if (simulatedTime) {
            if (timeout != kForever) self.deadline = *simulatedTime + timeout;
            g_simulation->blocked.push_back(&self);
        }
        StopRunning();
    }
    // Wakes even while wake-ups are deferred, as this thread is about to sleep. Its own waiter may
    // be on the list; the semaphore keeps the post until it sleeps.
    WakeNow();

    if (!simulatedTime && timeout != kForever) {
        if (SleepUntilWoken(self, timeout)) return self.taken;
        // A Raise may have come between the timeout and this lock. The signal is then already
        // taken for this thread and has to be returned.
        const SchedulerLock lock;
        Unlink(self);
        if (!self.released) return std::nullopt;
        // Released at the last moment: the wake-up is on its way and must find the waiter alive.
    }
    SleepUntilWoken(self);
    return self.taken;
}

}  // namespace

bool Raise(Signal& signal) {
    // Marked before the signal can be seen raised, so that the mark is there for the wait it ends.
    race_detector::HappensBefore(&signal);
    const SchedulerLock lock;
    if (signal.count == signal.limit) return false;
    ++signal.count;
    // With takenByWait, a count of 1 releases one waiter and drops to 0; without it the count
    // stays and all waiters go. Release removes the waiter from the queue, so the front moves on.
    while (signal.count > 0 && !signal.waiters.empty()) {
        Waiter& waiter = *signal.waiters.front();
        waiter.taken = TakeFirst(waiter.signals);
        Release(waiter);
    }
    return true;
}

void Clear(Signal& signal) {
    const SchedulerLock lock;
    signal.count = 0;
}

std::optional<std::size_t> Await(std::span<Signal* const> signals, Milliseconds timeout) {
    // A sleep of no time ends when all other threads have blocked, and so comes after all that they did.
    race_detector::HappensBefore(&g_simulation);
    const auto taken = Block(signals, timeout);
    if (taken) race_detector::HappensAfter(signals[*taken]);
    if (signals.empty() && timeout.count() == 0) race_detector::HappensAfter(&g_simulation);
    return taken;
}

void BeginDeferringWakeUps() {
    ++t_deferrals;
}

void EndDeferringWakeUps() {
    const race_detector::Unseen unseen;
    // Deferrals nest; only the outermost end posts the collected wake-ups.
    if (--t_deferrals == 0) WakeNow();
}

void Admit(Waiter& newThread) {
    const SchedulerLock lock;
    // Makes the new thread count, or queue, before it has run. Enter sleeps until its post, which
    // may also come first.
    MakeRunnable(newThread);
}

void Enter(Waiter& self, const char* name) {
    const race_detector::Unseen unseen;
    t_name = name;
    SleepUntilWoken(self);
}

void Leave() {
    // Pairs with the sleep of no time in Await, which thereby comes after all that the ended
    // thread did.
    race_detector::HappensBefore(&g_simulation);
    const SchedulerLock lock;
    StopRunning();
}

void StartSimulation(bool oneThreadAtATime) {
    const SchedulerLock lock;
    g_simulation = Simulation{.oneThreadAtATime = oneThreadAtATime};
    g_simulatedTime = 0;
}

void StopSimulation() {
    const SchedulerLock lock;
    g_simulation.reset();
    g_simulatedTime = kRealClock;
}

std::optional<milliseconds> SimulatedTime() {
    const auto time = g_simulatedTime.load(std::memory_order_relaxed);
    return time == kRealClock ? std::nullopt : std::optional{milliseconds{time}};
}

}  // namespace platform::scheduler
