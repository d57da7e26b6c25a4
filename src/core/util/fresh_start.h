// Driver-wide state lives as long as the driver object, not as long as the library: a process may call RIL_Init
// again after RIL_Deinit, and that driver must start as if the library had just been loaded.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <functional>

#include "core/util/basics.h"

namespace vantor {

// Each module names its driver-wide variables once, behind their definitions. Their values at that point, when
// the library is loaded, are given back to them at each start of the driver. State that cannot be copied comes
// with a function that sets it afresh.
class StartsAfresh {
public:
    template <class... States>
    explicit StartsAfresh(States&&... states) {
        (Register(RestorerOf(std::forward<States>(states))), ...);
    }

private:
    static void Register(std::function<void()> restore);

    template <class T>
    static std::function<void()> RestorerOf(std::atomic<T>& state) {
        return [&state, initial = state.load()] { state = initial; };
    }
    template <class T, class Mutex>
    static std::function<void()> RestorerOf(platform::BasicGuarded<T, Mutex>& state) {
        return [&state, initial = state.Load()] { state.Store(initial); };
    }
    template <std::invocable Function>
    static std::function<void()> RestorerOf(Function&& restore) {
        return std::forward<Function>(restore);
    }
    // An event of the driver starts clear.
    static std::function<void()> RestorerOf(const Event& state) {
        return [&state] { state.Reset(); };
    }
    template <class T, std::size_t N>
    static std::function<void()> RestorerOf(T (&state)[N]) {
        return [&state, initial = std::to_array(state)] { std::ranges::copy(initial, std::begin(state)); };
    }
    template <class T>
    requires(!std::is_convertible_v<T&, const Event&> &&
             !std::invocable<T&>) static std::function<void()> RestorerOf(T& state) {
        return [&state, initial = state] { state = initial; };
    }
};

// RIL_Init calls it first, while none of the driver's threads runs.
void StartDriverStateAfresh();

}  // namespace vantor
