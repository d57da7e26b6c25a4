// How long the line stays quiet after the driver has lost track of the modem's answers, on the real clock over a pty.
// The waits are the driver's own: the radio restart is switched off, so that a silent modem costs only the probe.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "core/util/basics.h"
#include "platform/registry.h"
#include "pty_phone.h"

namespace vantor {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kDriverKey = R"(HKEY_LOCAL_MACHINE\Drivers\BuiltIn\RIL)";
constexpr std::string_view kSignalTimeoutKey = R"(HKEY_LOCAL_MACHINE\Software\Microsoft\RIL\APIInfo\91)";
constexpr std::uint32_t kSignalTimeoutMs = 400;
constexpr std::string_view kHangup = "ATH\r";
constexpr std::string_view kLineStatus = "AT+CPAS\r";
constexpr std::string_view kProbe = "aT\r";
constexpr std::string_view kCallEnded = "3\r";

// The settings of the runs below, for as long as they last.
class Settings {
public:
    Settings() {
        platform::registry::Set(kDriverKey, "DisableRILRestartRadio", 1U);
        platform::registry::Set(kSignalTimeoutKey, "Timeout", kSignalTimeoutMs);
    }
    ~Settings() {
        platform::registry::DeleteValue(kDriverKey, "DisableRILRestartRadio");
        platform::registry::DeleteValue(kSignalTimeoutKey, "Timeout");
    }
};

// When the modem saw what, as the modem's own thread notes it.
class Moments {
public:
    void Note(Clock::time_point& moment) {
        const std::scoped_lock lock(m_lock);
        moment = Clock::now();
    }
    double MillisecondsBetween(const Clock::time_point& from, const Clock::time_point& to) {
        const std::scoped_lock lock(m_lock);
        return std::chrono::duration<double, std::milli>(to - from).count();
    }

private:
    std::mutex m_lock;
};

// A hang-up that the end of its call answers, NO CARRIER alone, with its own final result never coming; a line status
// is queued behind it. The figure: from the NO CARRIER to the line status written.
void HangupAnsweredByTheCallsEndAlone(benchmark::State& state) {
    const Settings settings;
    Moments moments;
    Clock::time_point callEnded, nextWritten;
    bench::Phone phone([&](const std::string& command) {
        if (command == kHangup) {
            moments.Note(callEnded);
            return std::string(kCallEnded);
        }
        if (command == kLineStatus) {
            moments.Note(nextWritten);
            return std::string("+CPAS: 0\r\n0\r");
        }
        return bench::AnswerAsAModem(command);
    });
    double total = 0;
    for (auto _ : state) {
        const HRESULT hangup = phone.Request(Ioctl::Hangup);
        const HRESULT status = phone.Request(Ioctl::GetLineStatus);
        (void)phone.Completion(hangup);
        (void)phone.Completion(status);
        total += moments.MillisecondsBetween(callEnded, nextWritten);
    }
    state.counters["to_next_command_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(HangupAnsweredByTheCallsEndAlone)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// A modem that falls silent: neither the signal query nor the probe gets an answer. The figure: from the first
// time-out, when the probe is written, to the completion with the time-out's error.
void SilentModem(benchmark::State& state) {
    const Settings settings;
    Moments moments;
    Clock::time_point probed;
    std::atomic<bool> silent = false;
    bench::Phone phone([&](const std::string& command) {
        if (!silent) return bench::AnswerAsAModem(command);
        if (command == kProbe) moments.Note(probed);
        return std::string();
    });
    double total = 0;
    for (auto _ : state) {
        silent = true;
        const auto completion = phone.Completion(phone.Request(Ioctl::GetSignalQuality));
        const auto completed = Clock::now();
        silent = false;
        if (static_cast<HRESULT>(completion.firstWord) != Error::TimedOut)
            state.SkipWithError("not completed with the time-out");
        total += moments.MillisecondsBetween(probed, completed);
        phone.AskSignal();  // in step again before the next turn
    }
    state.counters["to_completion_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(SilentModem)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantor
