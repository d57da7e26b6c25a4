// The sound of a call.
#pragma once

#include "vantor/types.h"

namespace vantor {

// Ioctl::GetAudioGain and Ioctl::SetAudioGain. Only the top byte of a gain counts.
struct GainRecord {
    static constexpr DWORD kTransmit = 0x1;
    static constexpr DWORD kReceive = 0x2;

    DWORD cbSize = sizeof(GainRecord);
    DWORD params = 0;
    DWORD transmitGain = 0;
    DWORD receiveGain = 0;
};
static_assert(sizeof(GainRecord) == 16);

// Ioctl::SetAudioDevices
struct AudioDeviceRecord {
    static constexpr DWORD kTransmit = 0x1;
    static constexpr DWORD kReceive = 0x2;

    DWORD cbSize = sizeof(AudioDeviceRecord);
    DWORD params = 0;
    DWORD transmitDevice = 0;  // 0 for none
    DWORD receiveDevice = 0;
};
static_assert(sizeof(AudioDeviceRecord) == 16);

}  // namespace vantor
