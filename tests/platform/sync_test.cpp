/*
 * Pins down the events, semaphores, locks and clocks that the driver's threads are built on. Most
 * tests run on the simulated clock, where time moves on while the threads wait, so that waits of
 * an hour cost nothing and elapsed times can be compared exactly. The last one uses the real
 * clock, with threads that truly compete.
 */
#include "platform/sync.h"

#include "platform/thread.h"
#include "support/phone.h"

namespace vantor::test {
namespace {

using platform::Thread;
using Sync = PlatformTest;
using SyncOnRealClock = RealClockTest;

TEST_F(Sync, AnAutoResetEventReleasesOneWaiterAndAManualOneAll) {
    for (const auto& [kind, released] : {std::pair{Event::AutoReset, 1}, {Event::ManualReset, 3}}) {
        const Event event(kind);
        std::atomic<int> count = 0;
        std::vector<Thread> waiters;
        for (int i = 0; i < 3; ++i) waiters.emplace_back("waiter", [&] { count += event.Wait(1s); });
        // Lets all three threads reach their wait, so that Set meets waiters and not an event
        // nobody waits for yet.
        Settle();
        event.Set();
        // Destroying the threads joins them, so count is final when it is read. Waiters that were
        // not released have timed out by then.
        waiters.clear();
        EXPECT_EQ(count, released);
    }
}

TEST_F(Sync, WaitAnyTakesOnlyTheFirstThatIsSignalled) {
    const Event never;
    const platform::Semaphore semaphore(1, 1);
    const Event event(Event::AutoReset, true);
    // The semaphore is already at its maximum of 1, so a release fails.
    EXPECT_FALSE(semaphore.Release());
    // Both the semaphore and the event are signalled; the lower index wins and the event keeps its
    // signal for the next call.
    EXPECT_EQ(platform::WaitAny({never, semaphore, event}), 1U);
    EXPECT_EQ(platform::WaitAny({never, semaphore, event}), 2U);

    const DWORD start = TickCount();
    EXPECT_EQ(platform::WaitAny({never, semaphore, event}, 1h), std::nullopt);
    EXPECT_EQ(ElapsedSince(start), 1h);
}

TEST_F(Sync, ANamedEventIsSharedAndLivesWhileAHandleDoes) {
    {
        const Event first = Event::Named("shared", Event::ManualReset);
        // The existing event keeps its kind: it stays manual-reset although auto-reset is asked
        // for. That is why two looks in a row both find it set.
        const Event second = Event::Named("shared", Event::AutoReset);
        EXPECT_FALSE(first.ExistedAlready());
        EXPECT_TRUE(second.ExistedAlready());
        first.Set();
        EXPECT_TRUE(second.IsSet() && second.IsSet());
    }
    EXPECT_FALSE(Event::OpenExisting("shared"));
    EXPECT_FALSE(Event::Named("shared", Event::ManualReset).IsSet());
}

TEST_F(Sync, TimePassesWhileAThreadWaitsForARecursiveLock) {
    platform::CriticalSection lock;
    const Thread holder("holder", [&] {
        const std::scoped_lock outer(lock);
        { const std::scoped_lock inner(lock); }
        platform::Sleep(5s);
    });
    Settle();
    EXPECT_FALSE(lock.try_lock());
    const DWORD start = TickCount();
    const std::scoped_lock held(lock);
    EXPECT_EQ(ElapsedSince(start), 5s);
}

TEST_F(Sync, TheTickWrapsAndTheCalendarFollowsTheClock) {
    platform::SetSystemTime({.year = 2024, .month = 2, .day = 28, .hour = 23, .minute = 30});
    platform::SetUtcOffset(-60min);
    Advance(45min);
    // 23:30 plus 45 minutes passes midnight into the leap day. The third field is the weekday,
    // which was never set but worked out: 4 is Thursday. Local time is an hour behind, still on
    // the 28th.
    EXPECT_EQ(platform::SystemTime(), (platform::DateTime{2024, 2, 4, 29, 0, 15, 0, 0}));
    EXPECT_EQ(platform::LocalTime(), (platform::DateTime{2024, 2, 3, 28, 23, 15, 0, 0}));

    // Stops 16 ms before the 32-bit tick wraps. After 100 ms it reads 84, and the unsigned
    // difference is still 100.
    Advance(Milliseconds{0xFFFFFFF0 - TickCount()});
    const DWORD before = TickCount();
    Advance(100ms);
    EXPECT_LT(TickCount(), before);
    EXPECT_EQ(ElapsedSince(before), 100ms);
}

#ifndef VANTOR_EMULATED  // a death test cannot fork under the emulator
TEST(SyncDeathTest, ADeadlockEndsTheProcessWithTheThreadsNames) {
    const auto deadlock = [] {
        const platform::model::SimulatedClock clock;
        const Event never;
        // The thread waits without a limit and its destructor waits for it, so no timeout is left
        // that the clock could move on to.
        const Thread stuck("StuckThread", [&] { never.Wait(); });
    };
    EXPECT_DEATH(deadlock(), "Deadlock(.|\n)*StuckThread");
}
#endif

TEST_F(SyncOnRealClock, ALockExcludesAndAWaitTimesOut) {
    Guarded<int> total;
    std::vector<Thread> adders;
    for (int i = 0; i < 4; ++i) {
        adders.emplace_back("adder", [&] {
            // An increment that was not under the lock could be lost, leaving less than 4 * 2000.
            for (int n = 0; n < 2000; ++n) ++*total.Lock();
        });
    }
    adders.clear();
    EXPECT_EQ(total.Load(), 8000);
    EXPECT_FALSE(Event().Wait(1ms));
}

}  // namespace
}  // namespace vantor::test
