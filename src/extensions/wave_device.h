// The phone's wave driver, which plays and mutes the audio of a call.
#pragma once

#include "core/util/basics.h"
#include "platform/device.h"

namespace vantor {

enum class WaveMessage : DWORD { Mute = 100, Gain = 104, MuteIndicator = 105, RingTone = 179 };

class WaveDevice {
public:
    static std::optional<WaveDevice> Open() {
        const auto device = platform::Device::Open("WAV1:");
        return device ? std::optional{WaveDevice(*device)} : std::nullopt;
    }

    // True when the driver has taken the message.
    [[nodiscard]] bool Send(WaveMessage message, DWORD value) const {
        constexpr DWORD IOCTL_WAV_MESSAGE = 0x1D000C;
        const DWORD words[] = {0, Raw(message), 0, value, 0};
        return m_device.IoControl(IOCTL_WAV_MESSAGE, words);
    }

private:
    explicit WaveDevice(platform::Device device) : m_device(std::move(device)) {}

    platform::Device m_device;
};

}  // namespace vantor
