#include "radio/sim_run.h"

#include "core/command_queue.h"
#include "core/ready_state.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"

namespace vantor {
namespace {

// Taken before the ready mask's lock.
Guarded<std::optional<SimRun>> g_latestRun;
const StartsAfresh kFreshStart(g_latestRun);

}  // namespace

void SignalThreadsToQuit() {
    if (const auto run = g_latestRun.Exchange(std::nullopt)) run->Cancel();
}

void SignalNoSim() {
    if (const auto run = g_latestRun.Load()) run->m_quit.Set();
}

SimRun SimRun::Begin() {
    SimRun run;
    if (const auto earlier = g_latestRun.Exchange(run)) earlier->Cancel();
    return run;
}

void SimRun::Cancel() const {
    const auto notWhileRaisingBits = g_latestRun.Lock();
    m_cancelled.Set();
    m_quit.Set();
}

bool SimRun::IsQuitting() const {
    return m_quit.IsSet() || IsQuitSignalled();
}

bool SimRun::IsCancelled() const {
    return m_cancelled.IsSet() || IsQuitSignalled();
}

bool SimRun::Wait(const platform::Waitable& object, Milliseconds timeout) const {
    platform::WaitAny({QuitEvent(), m_quit, object}, timeout);
    return !IsQuitting();
}

bool SimRun::Sleep(Milliseconds duration) const {
    return !platform::WaitAny({QuitEvent(), m_quit}, duration);
}

bool SimRun::WaitUnlessCancelled(const platform::Waitable& object, Milliseconds timeout) const {
    platform::WaitAny({QuitEvent(), m_cancelled, object}, timeout);
    return !IsCancelled();
}

bool SimRun::SleepUnlessCancelled(Milliseconds duration) const {
    return !platform::WaitAny({QuitEvent(), m_cancelled}, duration);
}

bool SimRun::Queue(CommandSpec command) const {
    return !IsCancelled() && QueueCmdIgnoreRsp(std::move(command), kForever);
}

bool SimRun::Ask(CommandSpec command, Milliseconds patience) const {
    const Event ended;
    command.onEnd = [ended](bool) { ended.Set(); };
    return Queue(std::move(command)) && Wait(ended, patience);
}

bool SimRun::RaiseReadyBits(DWORD bits) const {
    const auto notWhileCancelling = g_latestRun.Lock();
    if (IsQuitting()) return false;
    SendReadyStateNotification(bits);
    return true;
}

}  // namespace vantor
