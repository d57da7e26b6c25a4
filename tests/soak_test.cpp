// The whole driver under faults. VANTOR_SOAK_SEED and VANTOR_SOAK_REQUESTS choose the run.
#include <random>
#include <set>

#include "core/util/format.h"
#include "core/util/strings.h"
#include "platform/memory_line.h"
#include "platform/power.h"
#include "platform/thread.h"
#include "simulator/modem.h"
#include "support/client.h"
#include "support/phone.h"
#include "vantor/calls.h"
#include "vantor/equipment.h"
#include "vantor/messaging.h"
#include "vantor/security.h"

namespace vantor::test {
namespace {

using platform::model::SimulatedClock;

// CheckWhatHasHappened looks for these digits in the journal, so they must be unlikely to turn up
// there by chance.
constexpr std::string_view kPin = "73914682";
constexpr int kClients = 4;

// Text that does not begin with a number makes std::stoul throw.
DWORD FromEnvironment(const char* name, DWORD builtIn) {
    const char* text = std::getenv(name);
    return text ? std::stoul(text) : builtIn;
}

// The standard fixes the output of std::mt19937, so a seed gives the same rolls with any library.
// Nothing here is locked: each thread needs dice of its own.
class Dice {
public:
    explicit Dice(DWORD seed) : m_engine(seed) {}
    // Gives 0 to limit - 1; the limit must not be 0.
    DWORD Below(DWORD limit) { return m_engine() % limit; }
    bool OneIn(DWORD chances) { return Below(chances) == 0; }

private:
    std::mt19937 m_engine;
};

// The simulated modem behind a bad line, in a world that keeps calling and writing to the phone.
class FaultyModem {
public:
    // The PUK form of AT+CPIN sets the PIN before the thread starts. Faults are still off, so the
    // reply to it passes Transmit unchanged.
    explicit FaultyModem(DWORD seed)
        : m_dice(seed), m_modem([this](std::string_view bytes) { Transmit(std::string(bytes)); }) {
        m_modem.Receive(Format("AT+CPIN=\"%s\",\"%s\"\r", simulator::SimCard::kPuk, kPin));
        m_thread = {"FaultyModem", [this] { Run(); }};
    }
    // The thread is declared last and so destroyed first, while the line and the modem that it
    // uses still exist.
    ~FaultyModem() { m_stop = true; }

    std::atomic<bool> faulty = false;
    std::atomic<DWORD> messagesSent = 0;
    std::atomic<DWORD> restarts = 0;
    std::atomic<DWORD> spoiledReplies = 0;

private:
    // Replies, restarts and interference share this one thread, which is why the dice and
    // m_replying need no lock.
    void Run() {
        while (!m_stop) {
            // Tells Transmit that what the modem sends now answers the driver, and is not a report
            // from Interfere.
            m_replying = true;
            m_modem.Receive(m_line.Receive(500ms));
            m_replying = false;
            // A reset that is asked for is carried out even when the faults are off.
            if (m_resetRequested.IsSet() || (faulty && m_dice.OneIn(2000))) {
                ++restarts;
                m_modem.Restart();
            }
            if (faulty) Interfere();
        }
    }

    // Each message carries its number as the sender.
    void Interfere() {
        // 54 of the 60 rolls do nothing, and two of the other six send a message.
        switch (m_dice.Below(60)) {
            case 0: m_modem.IncomingCall("+15550100"); break;
            case 1: m_modem.RemoteHangup(); break;
            case 2: m_modem.SetSignal(m_dice.Below(32)); break;
            case 3: m_line.Send("\r\n+UNHEARD: 1\r\n"); break;
            case 4:
            case 5:
                Settle();
                m_line.Send(kCrLf);  // ends what a spoiled reply has left open
                // A message that the modem refuses is not counted, so the next attempt takes the
                // same number and the sequence has no gap.
                if (m_modem.IncomingMessage(std::to_string(messagesSent + 1), u"soak")) ++messagesSent;
                break;
            default: break;
        }
    }

    void Transmit(std::string bytes) {
        // The exchange lets at most the first piece of output in a round be spoiled.
        if (faulty && std::exchange(m_replying, false)) Spoil(bytes);
        // One transmission in four may be cut. The + 1 allows a cut at the very end and keeps the
        // limit above 0 for a reply that Spoil has emptied.
        const std::size_t cut = faulty && m_dice.OneIn(4) ? m_dice.Below(bytes.size() + 1) : 0;
        if (cut > 0) {
            m_line.Send(bytes.substr(0, cut));
            // Lets the driver take in the first part alone, so that it has to join the two.
            Settle();
        }
        m_line.Send(bytes.substr(cut));
    }

    // Needs at least two bytes: the rolls take the size as their limit, and the insertion counts
    // back two from the end. Five rolls in 300 do harm; the rest only delay the reply by less than
    // 20 ms and return before the count.
    void Spoil(std::string& reply) {
        switch (m_dice.Below(300)) {
            case 0: reply.clear(); break;
            case 1: reply[m_dice.Below(reply.size())] = static_cast<char>(m_dice.Below(256)); break;
            case 2: reply.resize(m_dice.Below(reply.size())); break;
            case 3: platform::Sleep(Milliseconds{m_dice.Below(25'000)}); break;
            case 4: reply.insert(reply.size() - 2, "%CSQ: 9,0\r\n"); break;
            default: return platform::Sleep(Milliseconds{m_dice.Below(20)});
        }
        ++spoiledReplies;
    }

    Dice m_dice;
    platform::model::MemoryLine m_line;
    simulator::Modem m_modem;
    bool m_replying = false;
    const Event m_resetRequested = Event::Named("ZYT_RADIO_RESET", Event::AutoReset);
    std::atomic<bool> m_stop = false;
    platform::Thread m_thread;
};

// Gives the request id or an error, as Client::Request does. After the rare change of equipment
// state, 8 rolls of 24 pick a request with arguments and the other 16 share out kQueries, so each
// query comes up about once in 18.
HRESULT SendSomeRequest(Client& client, Dice& dice) {
    constexpr Ioctl kQueries[] = {Ioctl::GetSignalQuality,
                                  Ioctl::GetCallList,
                                  Ioctl::GetLineStatus,
                                  Ioctl::GetEquipmentInfo,
                                  Ioctl::GetRegistrationStatus,
                                  Ioctl::GetPhoneLockedState,
                                  Ioctl::GetPhonebookOptions,
                                  Ioctl::GetCellTowerInfo,
                                  Ioctl::GetUserIdentity,
                                  Ioctl::GetEquipmentState,
                                  Ioctl::Hangup,
                                  Ioctl::Answer};
    Password pin;
    SafeCopyA(pin.text, kPin);
    MessageRecord message;
    message.params = MessageRecord::kType | MessageRecord::kTextLength;
    message.type = MessageType::Raw;
    message.raw.length = 12;

    if (dice.OneIn(150))
        return client.Request(Ioctl::SetEquipmentState, dice.OneIn(4) ? EquipmentState::Minimum : EquipmentState::Full);
    switch (dice.Below(24)) {
        case 0: return client.Request(Ioctl::Dial, DialRequest{.number = "+15550199", .type = CallType::Voice});
        case 1: return client.Request(Ioctl::UnlockPhone, pin, OptionalPassword{});
        case 2: return client.Request(Ioctl::SendMsg, message, 0);
        case 3: return client.Request(Ioctl::ReadMsg, dice.Below(4));
        case 4: return client.Request(Ioctl::ReadPhonebookEntries, 1, 9);
        case 5: return client.Request(Ioctl::GetCurrentOperator, 1 + dice.Below(3));
        case 6: return client.Request(Ioctl::SendSupServiceData, u"*100#");
        case 7: return client.Request(Ioctl::EnterGPRSDataMode);
        default: return client.Request(kQueries[dice.Below(std::size(kQueries))]);
    }
}

class Soak : public PlatformTest, public ::testing::WithParamInterface<SimulatedClock::Threads> {
protected:
    Soak() : PlatformTest(GetParam()) {}

    void SetUp() override {
        context = ENTRY_POINT(library, RIL_Init)(0);
        ASSERT_TRUE(observer.Open(library, context));
        // Comes last, so the first start meets a good line. Later calls, from the unloading test,
        // start the driver while the faults are already on.
        modem.faulty = true;
    }

    void TearDown() override {
        observer.Close();
        ENTRY_POINT(library, RIL_Deinit)(context);
        if (HasFailure()) std::cout << "to repeat this run: VANTOR_SOAK_SEED=" << seed << '\n';
    }

    // Keeps a few requests under way; now and then it closes with some of them open.
    void PlayClient(DWORD ownSeed) {
        Dice dice(ownSeed);
        Client client;
        std::set<HRESULT> open;
        // Reads the queue until no more than count requests are open, skipping broadcasts. An id
        // that is not in the set fails the test, and false means that ten hours have passed on the
        // simulated clock.
        const auto collectDownTo = [&](std::size_t count) {
            const platform::Deadline patience(10h);
            while (open.size() > count && !patience.Expired()) {
                const auto record = client.Next(patience.Remaining());
                if (!record || record->requestId == 0) continue;
                EXPECT_EQ(open.erase(record->requestId), 1U) << "completed twice, or never asked for: " << *record;
                ++completed;
            }
            return open.size() <= count;
        };

        // The clients share this total. All four can pass the check at 9,999, so a run for 10,000
        // may accept up to 10,003.
        while (accepted < requests) {
            ASSERT_TRUE(client.Handle() || client.Open(library, context));
            // Errors are zero or negative and are not counted, as refusals are expected under
            // faults.
            if (const HRESULT id = SendSomeRequest(client, dice); id > 0 && open.insert(id).second) ++accepted;
            // Leaves 0 to 39 requests open; a roll of 0 waits for them all.
            ASSERT_TRUE(collectDownTo(dice.Below(40))) << "request " << *open.begin() << " was never completed";
            if (!dice.OneIn(200)) continue;
            client.Close();
            // A closed client gets no more completions, so its open requests are written off here.
            // In a run that passes, accepted equals completed plus abandoned.
            abandoned += std::exchange(open, {}).size();
        }
        EXPECT_TRUE(collectDownTo(0)) << "request " << *open.begin() << " was never completed";
    }

    // Messages must come in as 1, 2, 3 and so on across all calls, so a lost, repeated or swapped
    // one shows up at the first wrong number.
    void CheckWhatHasHappened() {
        for (const Record& message : observer.Broadcasts(Notify::Message)) {
            ASSERT_EQ(WideToAnsi(message.As<MessageRecord>().deliver.originator.address),
                      std::to_string(++messagesReceived));
        }
        for (const std::string& line : Journal()) {
            ASSERT_FALSE(vantor::Contains(line, kPin) || vantor::Contains(line, simulator::SimCard::kImsi)) << line;
        }
        platform::journal::Clear();
    }

    const DWORD seed = FromEnvironment("VANTOR_SOAK_SEED", 1);
    const DWORD requests = FromEnvironment("VANTOR_SOAK_REQUESTS", 10'000);
    // Declared before the library, so that it outlives the driver.
    FaultyModem modem{seed};
    DriverLibrary library;
    void* context = nullptr;
    Client observer;
    std::atomic<DWORD> accepted = 0;
    std::atomic<DWORD> completed = 0;
    std::atomic<DWORD> abandoned = 0;
    DWORD messagesReceived = 0;
};

TEST_P(Soak, NothingIsLostRepeatedOrGivenAwayAndTheDriverRecovers) {
    Dice dice(seed);
    observer.Request(Ioctl::SetEquipmentState, EquipmentState::Full);
    std::vector<platform::Thread> clients;
    // Gives each client its own seed, and no two runs share one: seed 1 gives 5 to 8, seed 2 gives
    // 9 to 12.
    for (DWORD i = 1; i <= kClients; ++i)
        clients.emplace_back("Client", [=, this] { PlayClient(seed * kClients + i); });

    while (!std::ranges::all_of(clients, &platform::Thread::HasEnded)) {
        Advance(2s);
        // After one failure the count of messages may be off and would fail each time. The loop
        // itself goes on, since the clients need time to pass before they can end.
        if (!HasFailure()) CheckWhatHasHappened();
        namespace State = platform::PowerState;
        if (dice.OneIn(20))
            platform::model::SetPowerState(dice.OneIn(2) ? State::Unattended : State::On | State::Password);
    }

    modem.faulty = false;
    // Time for messages still on their way to arrive before the totals are compared.
    Advance(10min);
    CheckWhatHasHappened();
    EXPECT_EQ(messagesReceived, modem.messagesSent);
    // Without this, a run in which no message was sent would pass as 0 equals 0.
    EXPECT_GT(messagesReceived, 0U);
    EXPECT_THAT(observer.Completion(observer.Request(Ioctl::SetEquipmentState, EquipmentState::Full)), Succeeds());
    EXPECT_THAT(observer.Completion(observer.Request(Ioctl::GetSignalQuality)), Succeeds());
    std::cout << Format(
        "soak: %u requests, %u completed, %u abandoned by closing; %u messages, %u spoiled replies, %u restarts\n",
        accepted, completed, abandoned, messagesReceived, modem.spoiledReplies, modem.restarts);
}

TEST_P(Soak, UnloadingInTheMiddleIsPromptAndClean) {
    Dice dice(seed);
    for (int round = 0; round < 20; ++round) {
        observer.Request(Ioctl::SetEquipmentState, EquipmentState::Full);
        // Up to 89 requests go out with no wait for completions, so RIL_Deinit meets the driver at
        // a different point in each round.
        for (DWORD count = dice.Below(90); count > 0; --count) {
            SendSomeRequest(observer, dice);
            platform::Sleep(Milliseconds{dice.Below(300)});
        }
        const DWORD start = TickCount();
        ASSERT_TRUE(ENTRY_POINT(library, RIL_Deinit)(context));
        EXPECT_LE(ElapsedSince(start), 100ms);
        // The handle is closed after RIL_Deinit here, the reverse of the order in TearDown.
        observer.Close();
        // Gives the next round, and TearDown after the last, a live context. The library stays
        // loaded, so its static state carries over.
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, Soak, ::testing::Values(SimulatedClock::TakeTurns, SimulatedClock::Overlap));

}  // namespace
}  // namespace vantor::test
