// The phone-information store: counters and flags that describe the phone's state. Most are mirrored into the
// registry, where other programs read them; the mirror is never read back.
#pragma once

#include "core/util/basics.h"

namespace vantor {

enum class PhoneInfo {
    RingCount,
    VoiceCallCount,
    VoiceInCallCount,
    VoiceOutCallCount,
    VoiceActiveCallCount,
    VoiceCallOnHoldCount,
    ActivatedCID,
    VTCallCount,
    VTInCallCount,
    VTOutCallCount,
    SignalQuality,
    NetworkType,
    PCDStatus,
    Searching,
    TxPower,
    RingOut,
    VTInCallFlash,
    VoiceWaitingCallCount,
};

// Both reset every key. Without the table, the functions below do nothing.
void CreatePhoneInfoTable();
void DeletePhoneInfoTable();

// False, and no write to the registry, when the key has that value already.
bool SetPhoneInfo(PhoneInfo key, DWORD value);
DWORD GetPhoneInfo(PhoneInfo key);
void ResetPhoneInfo();
void DumpPhoneInfo();

}  // namespace vantor
