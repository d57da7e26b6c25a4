#pragma once

#include "core/util/settings.h"

namespace vantor {

enum class CallLed : DWORD { Off, Dialled, Ringing, InCall };

// Another program drives the LED from this value.
inline void SetCallLed(CallLed state) {
    SetRegistryDWORD(Key::PhoneInfo, "LEDCount", Raw(state));
}

}  // namespace vantor
