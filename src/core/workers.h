// The driver's threads. All are joined when it unloads, so every wait of theirs must also end with QuitEvent.
#pragma once

#include <functional>
#include <memory>

#include "core/util/basics.h"

namespace vantor {

// False when the system has no thread to spare, and once the driver is unloading.
bool StartThread(const char* name, std::function<void()> body);

const Event& QuitEvent();
bool IsQuitSignalled();

// Both give false at once when the driver is unloading; the second also after its time-out.
bool SleepUnlessQuit(Milliseconds duration);
[[nodiscard]] bool WaitUnlessQuit(const platform::Waitable& object, Milliseconds timeout = kForever);

// Keeps a handle (a named event, a callback, a library) open until the driver's threads have ended.
void KeepUntilUnload(std::shared_ptr<void> handle);
void KeepUntilUnload(const Event& event);

}  // namespace vantor
