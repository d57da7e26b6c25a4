// The driver's own cost, on the real clock over a pty, with every thread on one processor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>

#include <array>
#include <cstring>

#include "core/util/basics.h"
#include "platform/terminal_port.h"
#include "platform/thread.h"
#include "platform/unicode.h"
#include "vantor/entry_points.h"
#include "vantor/notifications.h"
#include "vantor/requests.h"

namespace vantor {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kQuery = "AT+CSQ\r";
constexpr std::string_view kReply = "+CSQ: 20,0\r\n0\r";

void PinToOneProcessor() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(sched_getcpu(), &processors);
    sched_setaffinity(0, sizeof processors, &processors);
}

// Answers the signal query, and every other command with OK.
class Modem {
public:
    Modem() {
        PinToOneProcessor();
        m_thread = {"modem", [this] {
                        for (std::string command; !(command = line.Receive()).empty();) {
                            line.Send(command == kQuery ? kReply : "0\r");
                        }
                    }};
    }
    ~Modem() { line.Stop(); }

    platform::model::PseudoTerminal line;

private:
    platform::Thread m_thread;
};

// The driver with one client.
class Phone {
public:
    Phone() {
        platform::model::ConnectModem([this](auto) { return platform::OpenTerminalPort(modem.line.Path()); });
        m_context = RIL_Init(0);
        m_handle = RIL_Open(m_context, 0, 0);
        WCHAR name[64];
        DWORD returned = 0;
        RIL_IOControl(m_handle, Raw(Ioctl::SetupNotificationQueue), u"bench", sizeof u"bench", name, sizeof name,
                      &returned);
        m_queueEvent = Event::OpenExisting(platform::ToUtf8(name));
        AskSignal();
    }
    ~Phone() { RIL_Deinit(m_context); }

    void AskSignal() {
        HRESULT id = 0;
        RIL_IOControl(m_handle, Raw(Ioctl::GetSignalQuality), nullptr, 0, &id, sizeof id, nullptr);
        while (Fetch() != id) continue;
    }

    // Gives the record's request id.
    HRESULT Fetch() {
        struct {
            RILDRVNOTIFICATION head;
            BYTE data[64];
        } record{{.cbSize = sizeof record}};
        m_queueEvent->Wait();
        RIL_IOControl(m_handle, Raw(Ioctl::GetNextNotification), nullptr, 0, &record, sizeof record, nullptr);
        return record.head.requestId;
    }

    Modem modem;

private:
    void* m_context;
    void* m_handle;
    std::optional<Event> m_queueEvent;
};

// The floor: the same bytes between two threads, with nothing in between.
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

double Microseconds(const auto& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Floor and request take turns, so that a busy machine slows both alike.
void SignalRequest(benchmark::State& state) {
    constexpr int kTurn = 100;
    BarePingPong bare;
    Phone phone;
    double floor = 0;
    double request = 0;
    for (auto _ : state) {
        floor += Microseconds([&] {
            for (int i = 0; i < kTurn; ++i) bare.Exchange();
        });
        request += Microseconds([&] {
            for (int i = 0; i < kTurn; ++i) phone.AskSignal();
        });
    }
    state.counters["floor_us"] = floor / kTurn / state.iterations();
    state.counters["request_us"] = request / kTurn / state.iterations();
    state.counters["ratio"] = request / floor;
}
BENCHMARK(SignalRequest)->Iterations(300)->UseRealTime();

void ReportsInABurst(benchmark::State& state) {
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
    const Phone phone;
    platform::Sleep(200ms);
    const long before = WakeUps();
    for (auto _ : state) platform::Sleep(5s);
    state.counters["wake_ups"] = static_cast<double>(WakeUps() - before);
}
BENCHMARK(IdleDriver)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vantor
