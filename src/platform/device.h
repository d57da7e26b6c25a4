// Other drivers of the phone, such as the wave device. Every one is there until the model removes it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class Device {
public:
    static std::optional<Device> Open(std::string_view name);

    // Becomes a journal line of the form "WAV1: 0x1D000C: 0 100 0 1 0".
    bool IoControl(std::uint32_t code, std::span<const std::uint32_t> input) const;

private:
    explicit Device(std::string_view name) : m_name(name) {}

    std::string m_name;
};

namespace model {
void RemoveDevice(std::string_view name);
void RefuseDeviceControls(std::string_view name);
}  // namespace model

}  // namespace platform
