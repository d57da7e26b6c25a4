#include "core/workers.h"

#include "core/driver.h"

namespace vantor {

bool StartThread(const char* name, std::function<void()> body) {
    return Driver().StartThread(name, std::move(body));
}

const Event& QuitEvent() {
    return Driver().cancel;
}

bool IsQuitSignalled() {
    return Driver().IsStopping();
}

bool SleepUnlessQuit(Milliseconds duration) {
    return !QuitEvent().Wait(duration);
}

bool WaitUnlessQuit(const platform::Waitable& object, Milliseconds timeout) {
    return platform::WaitAny({QuitEvent(), object}, timeout) == 1U;
}

void KeepUntilUnload(std::shared_ptr<void> handle) {
    Driver().Keep(std::move(handle));
}

void KeepUntilUnload(const Event& event) {
    KeepUntilUnload(std::make_shared<Event>(event));
}

}  // namespace vantor
