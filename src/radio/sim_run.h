// One run of the SIM start-up sequence: its waits, and the ways to end it. Runs share no events, so one that is still
// winding down cannot disturb the next.
#pragma once

#include "core/command.h"

namespace vantor {

// Asks the running SIM start-up to end, and does not wait for it. It raises no ready bit after this.
void SignalThreadsToQuit();

// There is no SIM to bring up: the run only goes on to tell the clients so.
void SignalNoSim();

// Copies refer to the same run.
class SimRun {
public:
    // Cancels the run before it.
    static SimRun Begin();

    // Cancelled, or without a SIM.
    [[nodiscard]] bool IsQuitting() const;
    // By SignalThreadsToQuit, by the next run or because the driver is unloading.
    [[nodiscard]] bool IsCancelled() const;

    [[nodiscard]] const Event& QuitSignal() const { return m_quit; }

    // These give false, at once, when the run is quitting.
    bool Wait(const platform::Waitable& object, Milliseconds timeout) const;
    bool Sleep(Milliseconds duration) const;

    // The same for what a run without a SIM must still wait for: false only when it is cancelled.
    bool WaitUnlessCancelled(const platform::Waitable& object, Milliseconds timeout) const;
    bool SleepUnlessCancelled(Milliseconds duration) const;

    // Queues a command, waiting for room as long as it takes. False when the run is cancelled.
    bool Queue(CommandSpec command) const;
    // Also waits for its end, but no longer than `patience`.
    bool Ask(CommandSpec command, Milliseconds patience) const;

    // False, and nothing is raised, when the run is quitting.
    bool RaiseReadyBits(DWORD bits) const;

private:
    SimRun() = default;
    void Cancel() const;

    Event m_quit{Event::ManualReset};
    Event m_cancelled{Event::ManualReset};

    friend void SignalThreadsToQuit();
    friend void SignalNoSim();
};

}  // namespace vantor
