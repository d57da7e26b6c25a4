#include "platform/simulated_clock.h"

#include "platform/scheduler.h"

namespace platform::model {

SimulatedClock::SimulatedClock(Threads threads) {
    scheduler::StartSimulation(threads == TakeTurns);
}

SimulatedClock::~SimulatedClock() {
    scheduler::StopSimulation();
}

void Settle() {
    scheduler::Await({}, Milliseconds{0});
}

}  // namespace platform::model
