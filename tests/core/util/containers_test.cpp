/*
 * Tests the blocking queues, the lockable array, the gate that shares the port and the phone
 * information store. The fixture's cancel event is handed to the bounded queue and to the gate,
 * and setting it from another thread must end their waits. Settle separates the steps in which
 * several threads take part.
 */
#include "core/port_share_gate.h"
#include "core/util/locked_array.h"
#include "core/util/queues.h"
#include "platform/thread.h"
#include "radio/phone_info.h"
#include "support/phone.h"

namespace vantor::test {
namespace {

class Containers : public PlatformTest {
protected:
    // Values with the same tens are equal to the queue: 21 and 20 both divide to 2, so only their
    // arrival decides, and 21 stays first.
    struct ByTens {
        bool operator()(int a, int b) const { return a / 10 < b / 10; }
    };

    bool Put(int value, Milliseconds timeout = 0ms) {
        auto item = std::make_unique<int>(value);
        return queue.Put(item, timeout);
    }

    std::vector<int> Drain() {
        std::vector<int> values;
        for (const auto& item : queue.TakeAll()) values.push_back(*item);
        return values;
    }

    // Manual reset keeps the event set for later calls as well, and it stands before the queue
    // because the queue is built from it.
    const Event cancel{Event::ManualReset};
    CBoundedQueue<int, 4, ByTens> queue{cancel};
};

TEST_F(Containers, AQueueOrdersByClassThenArrivalAndTestsOnlyItsHead) {
    for (const int value : {21, 10, 20, 0}) ASSERT_TRUE(Put(value));
    // The head is 0, so the 10 behind it is not found and nothing is taken.
    EXPECT_FALSE(queue.TakeFirstMatching([](int value) { return value == 10; }));
    EXPECT_THAT(Drain(), ElementsAre(0, 10, 21, 20));
}

TEST_F(Containers, AFullQueueTimesOutAndEmptyingItWakesEveryProducer) {
    while (Put(0)) continue;
    const DWORD start = TickCount();
    EXPECT_FALSE(Put(1, 2s));
    EXPECT_EQ(ElapsedSince(start), 2s);
    EXPECT_THAT(Journal(), Contains("[D:RIL] [RILDrv]: Cmd/Rsp Queue m_nUsed 4 @@"));

    std::vector<platform::Thread> producers;
    for (const int value : {1, 2, 3}) producers.emplace_back("producer", [=, this] { Put(value, kForever); });
    // All three producers must be waiting before the queue is emptied once, and must have stored
    // their values before it is drained again.
    Settle();
    Drain();
    Settle();
    EXPECT_THAT(Drain(), ElementsAre(1, 2, 3));
}

TEST_F(Containers, CancellingEndsAWaitAndClosesTheQueue) {
    std::unique_ptr<int> item;
    EXPECT_EQ(queue.Get(item, 1s), HRESULT(0x81000057));
    const platform::Thread canceller("canceller", [&] { cancel.Set(); });
    EXPECT_EQ(queue.Get(item, kForever), HRESULT(0x81000058));
    // The queue is empty and has room, but the event is still set, so even an endless Put fails at
    // once.
    EXPECT_FALSE(Put(1, kForever));
}

TEST_F(Containers, QueuesMadeInTheSameTickHaveEventsOfTheirOwn) {
    CUnboundedQueue<int> first;
    CUnboundedQueue<int> second;
    first.Put(1);
    EXPECT_TRUE(Event::OpenExisting(first.EventName())->IsSet());
    EXPECT_FALSE(Event::OpenExisting(second.EventName())->IsSet());
}

TEST_F(Containers, AFrozenArrayKeepsItsEntriesInPlace) {
    CLockedArray<int> array;
    EXPECT_TRUE(array.Add(7) && array.Insert(5, 1) && array.Insert(7, 2));
    // The array holds 7, 5, 7, so index 3 would append and 4 would leave a gap.
    EXPECT_FALSE(array.Insert(9, 4));
    EXPECT_EQ(array.GetEntryAddress(0), nullptr);

    array.Lock();
    EXPECT_FALSE(array.Add(1) || array.Remove(5) || array.Swap(0, 1) || array.RemoveAll());
    EXPECT_EQ(array.FindLastEntryAddress(7), array.GetEntryAddress(2));
    // The copy can be emptied, so the lock does not travel with the entries.
    EXPECT_TRUE(CLockedArray(array).RemoveAll());

    EXPECT_TRUE(array.Unlock() && array.Unlock());
    EXPECT_TRUE(array.Remove(7));
    EXPECT_EQ(array.GetAt(0), 5);
    EXPECT_EQ(array.GetAt(2), 0);
}

TEST_F(Containers, TheGateGoesToTheDriverOnlyWhenItsUsersHaveLeft) {
    CPortShareGate gate(cancel);
    ASSERT_TRUE(gate.Acquire() && gate.Acquire());
    int recalls = 0;
    EXPECT_FALSE(gate.AcquireExclusive([&] { ++recalls; }));
    EXPECT_EQ(recalls, 10);
    // Two users hold the gate and each recall releases one, so the second recall frees it for the
    // driver. The Acquire below then has to wait until it is cancelled.
    EXPECT_TRUE(gate.AcquireExclusive([&] { gate.Release(); }));

    const platform::Thread canceller("canceller", [&] { cancel.Set(); });
    EXPECT_FALSE(gate.Acquire());
}

TEST_F(Containers, ThePhoneInfoStoreMirrorsChangesOnly) {
    CreatePhoneInfoTable();
    EXPECT_TRUE(SetPhoneInfo(PhoneInfo::RingCount, 2) && SetPhoneInfo(PhoneInfo::TxPower, 3));
    EXPECT_EQ(Get(Key::PhoneInfo, "RingCount"), 2U);
    EXPECT_EQ(Get(Key::PhoneInfo, "TxPower"), std::nullopt);

    // Watching begins after the first write, so a repeated 2 must be refused without touching the
    // registry.
    const platform::registry::ChangeNotification written(Key::PhoneInfo);
    EXPECT_FALSE(SetPhoneInfo(PhoneInfo::RingCount, 2));
    EXPECT_FALSE(written.IsSet());

    DeletePhoneInfoTable();
    EXPECT_EQ(Get(Key::PhoneInfo, "RingCount"), 0U);
    EXPECT_FALSE(SetPhoneInfo(PhoneInfo::RingCount, 1));
}

}  // namespace
}  // namespace vantor::test
