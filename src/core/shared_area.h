// The window of memory that the driver shares with the modem's processor and with other programs.
#pragma once

#include "core/util/basics.h"

namespace vantor {

[[nodiscard]] bool MapSharedRadioArea();

void PublishRadioPresence(bool present);

// The bits of dwRadioDebugFlags. They are only ever added.
namespace RadioDebug {
inline constexpr DWORD LogRequests = 0x2;
inline constexpr DWORD ModemDebug = 0x8;
inline constexpr DWORD NoRadioRestart = 0x10;
inline constexpr DWORD LogCalls = 0x40000;
inline constexpr DWORD ShowFatalErrors = 0x1000000;
}  // namespace RadioDebug

bool IsRadioDebugFlagSet(DWORD flag);
// Adds the registry's RadioFlags, and gives the result.
DWORD AddRadioFlagsFromRegistry();

// The bits of the call-state word.
namespace CallState {
inline constexpr DWORD VoiceRinging = 0x20;
inline constexpr DWORD VideoRinging = 0x20000;
inline constexpr DWORD VideoCall = 0x80000;
inline constexpr DWORD Muted = 0x200000;
}  // namespace CallState

void SetCallState(DWORD bits);
void ClearCallState(DWORD bits);

}  // namespace vantor
