#pragma once

#include <new>

#include "core/util/basics.h"

namespace vantor {

enum class CriticalError : DWORD {
    ResetRadioState = 0x8018,
    OutOfMemory = 0xA006,
    ModemSilent = 0xA007,
    StartUpStringFailed = 0xA008,
    ModemRestarted = 0xA009,
};

// Reports the error and, for those about the modem, sets about recovering; that may take seconds.
// `module` is the name under which the platform's event log knows that part of the driver.
void SignalCriticalError(CriticalError error, std::string_view module, DWORD line = __builtin_LINE());

// One pass of a thread's loop, or one call of an entry point. False when memory ran out on the way.
bool SurviveOutOfMemory(std::string_view module, const auto& work) noexcept {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        try {
            SignalCriticalError(CriticalError::OutOfMemory, module);
        } catch (const std::bad_alloc&) {
            // Not even enough to say so.
        }
        return false;
    }
}

}  // namespace vantor
