#pragma once

namespace platform::model {

// While this object lives, time stands still as long as any thread runs, and jumps to the next deadline when all
// are blocked. With no deadline left the process ends with a list of the deadlocked threads.
//
// The calendar starts at noon on 1 January 2020. Every thread but the creator of this object must be a
// platform::Thread, started and joined within its life.
class SimulatedClock {
public:
    enum Threads {
        TakeTurns,  // a thread runs until it blocks, so that a run can be repeated exactly
        Overlap,    // threads run side by side, as on the real clock
    };

    explicit SimulatedClock(Threads threads = TakeTurns);
    ~SimulatedClock();
    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;
};

// Returns when every other thread has blocked. No simulated time passes.
void Settle();

}  // namespace platform::model
