// The driver's own cost, on the real clock over a pty, with every thread on one processor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/util/basics.h"
#include "core/util/queues.h"
#include "platform/terminal_port.h"
#include "platform/thread.h"
#include "pty_phone.h"

namespace vantor {
namespace {

using Clock = std::chrono::steady_clock;

using bench::kQuery;
using bench::kReply;
using bench::Modem;
using bench::Phone;

void PinToOneProcessor() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(sched_getcpu(), &processors);
    sched_setaffinity(0, sizeof processors, &processors);
}

// The first floor: the same bytes between two threads, with nothing in between.
class BarePingPong {
public:
    void Exchange() {
        std::array<char, 64> buffer;
        if (write(m_port.Get(), kQuery.data(), kQuery.size()) < 0) return;
        for (ssize_t got = 0; got < std::ssize(kReply);) got += read(m_port.Get(), buffer.data(), buffer.size());
    }

private:
    Modem m_modem;
    platform::FileDescriptor m_port{open(m_modem.line.Path().c_str(), O_RDWR | O_NOCTTY)};
};

// The second floor: the hand-overs that a request makes in the driver, through the same kinds of queue, event and
// port, with nothing done in between. The client queues the text for a command thread, which writes it to the port;
// a response thread waits for the port, reads the reply and passes it back through a queue of replies; the command
// thread posts it to the client's queue, whose event wakes the client.
class HandOvers {
public:
    HandOvers() {
        m_port->SetEventMask(platform::CommEvent::Received);
        m_responseThread = {"response", [this] { ReadReplies(); }};
        m_commandThread = {"command", [this] { SendCommands(); }};
    }
    ~HandOvers() {
        m_quit.Set();
        m_port->SetEventMask(0);
    }

    void Exchange() {
        auto command = std::make_unique<std::string>(kQuery);
        if (!m_commands.Put(command, kForever)) return;
        std::string reply;
        for (m_clientEvent->Wait(); m_mailbox.Get(kAny, reply) != S_OK;) m_clientEvent->Wait();
    }

private:
    using Text = std::unique_ptr<std::string>;
    // A wait with a time-out, as the driver's for a reply, takes another way through the platform than one without.
    static constexpr Milliseconds kReplyTimeout = 10s;
    static constexpr auto kAny = [](const auto&) { return true; };

    void SendCommands() {
        while (true) {
            const Text command = m_commands.TakeFirstMatching(kAny);
            if (!command) {
                if (platform::WaitAny({m_quit, m_commands.Inserted()}) == 0U) return;
                continue;
            }
            if (!m_port->Write(*command)) continue;
            Text reply;
            if (m_replies.Get(reply, kReplyTimeout) == S_OK) m_mailbox.Put(std::move(*reply));
        }
    }

    // As the driver's response thread, it reads again before it waits only when a read filled the whole chunk.
    void ReadReplies() {
        std::array<char, 1024> chunk;
        auto reply = std::make_unique<std::string>();
        while (m_port->WaitForEvents() != 0) {
            std::size_t count = 0;
            do {
                count = m_port->Read(chunk).value_or(0);
                reply->append(chunk.data(), count);
            } while (count == chunk.size());
            if (!reply->ends_with(kReply)) continue;
            if (!m_replies.TryPut(reply)) return;
            reply = std::make_unique<std::string>();
        }
    }

    Modem m_modem;
    std::unique_ptr<platform::SerialPort> m_port = platform::OpenTerminalPort(m_modem.line.Path());
    Event m_quit{Event::ManualReset};
    CBoundedQueue<std::string, 100> m_commands{m_quit};
    CBoundedQueue<std::string, 10> m_replies{m_quit};
    CUnboundedQueue<std::string> m_mailbox;
    std::optional<Event> m_clientEvent = Event::OpenExisting(m_mailbox.EventName());
    platform::Thread m_responseThread;
    platform::Thread m_commandThread;
};

double Microseconds(const auto& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The smallest, the quartiles and the largest.
struct Spread {
    explicit Spread(std::vector<double> values) {
        std::ranges::sort(values);
        const auto at = [&](double share) { return values[static_cast<std::size_t>(share * (values.size() - 1))]; };
        points = {at(0), at(0.25), at(0.5), at(0.75), at(1)};
    }
    [[nodiscard]] double Median() const { return points[2]; }

    std::array<double, 5> points;
};

void PrintSpreads(std::initializer_list<std::pair<const char*, const Spread&>> rows) {
    std::printf("%-28s %8s %8s %8s %8s %8s\n", "per request, over turns", "min", "q1", "median", "q3", "max");
    for (const auto& [name, spread] : rows) {
        std::printf("%-28s", name);
        for (const double point : spread.points) std::printf(" %8.2f", point);
        std::printf("\n");
    }
}

// The three take turns, so that a busy machine slows them alike, and each turn gives one figure. The median of the
// turns is what a request usually costs; the spread shows how much the machine got in the way.
void SignalRequest(benchmark::State& state) {
    PinToOneProcessor();
    constexpr int kTurn = 100;
    BarePingPong bare;
    HandOvers handOvers;
    Phone phone;
    const auto perExchange = [](const auto& exchange) {
        return Microseconds([&] {
                   for (int i = 0; i < kTurn; ++i) exchange();
               }) /
               kTurn;
    };
    std::vector<double> bareTimes, handOverTimes, requestTimes, ownTimes, toHandOvers, toBare;
    for (auto _ : state) {
        bareTimes.push_back(perExchange([&] { bare.Exchange(); }));
        handOverTimes.push_back(perExchange([&] { handOvers.Exchange(); }));
        requestTimes.push_back(perExchange([&] { phone.AskSignal(); }));
        ownTimes.push_back(requestTimes.back() - handOverTimes.back());
        toHandOvers.push_back(requestTimes.back() / handOverTimes.back());
        toBare.push_back(requestTimes.back() / bareTimes.back());
    }
    const Spread request(requestTimes), handOver(handOverTimes), bareThreads(bareTimes), own(ownTimes),
        ratioToHandOvers(toHandOvers), ratioToBare(toBare);
    PrintSpreads({{"request us", request},
                  {"hand-overs us", handOver},
                  {"two bare threads us", bareThreads},
                  {"request - hand-overs us", own},
                  {"request / hand-overs", ratioToHandOvers},
                  {"request / two bare threads", ratioToBare}});
    state.counters["request_us"] = request.Median();
    state.counters["hand_overs_us"] = handOver.Median();
    state.counters["bare_us"] = bareThreads.Median();
    state.counters["own_us"] = own.Median();
    state.counters["ratio_hand_overs"] = ratioToHandOvers.Median();
    state.counters["ratio_bare"] = ratioToBare.Median();
}
BENCHMARK(SignalRequest)->Iterations(300)->UseRealTime();

void ReportsInABurst(benchmark::State& state) {
    PinToOneProcessor();
    Phone phone;
    std::string burst;
    for (int i = 0; i < state.range(); ++i) burst += "%CSQ: 20,0\r\n";
    double total = 0;
    for (auto _ : state) {
        total += Microseconds([&] {
            phone.modem.line.Send(burst);
            for (int i = 0; i < state.range(); ++i) phone.Fetch();
        });
    }
    state.counters["report_us"] = total / state.range() / state.iterations();
}
BENCHMARK(ReportsInABurst)->Arg(100)->Arg(10'000)->UseRealTime();

// Of all threads but this one.
long WakeUps() {
    rusage all{};
    rusage own{};
    getrusage(RUSAGE_SELF, &all);
    getrusage(RUSAGE_THREAD, &own);
    return all.ru_nvcsw - own.ru_nvcsw;
}

void IdleDriver(benchmark::State& state) {
    PinToOneProcessor();
    const Phone phone;
    platform::Sleep(200ms);
    const long before = WakeUps();
    for (auto _ : state) platform::Sleep(5s);
    state.counters["wake_ups"] = static_cast<double>(WakeUps() - before);
}
BENCHMARK(IdleDriver)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vantor
