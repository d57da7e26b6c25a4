// The serial port that leads to the modem.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/clock.h"

namespace platform {

namespace CommEvent {
inline constexpr std::uint32_t Received = 0x01;
inline constexpr std::uint32_t CarrierChanged = 0x20;
inline constexpr std::uint32_t Break = 0x40;
inline constexpr std::uint32_t LineError = 0x80;
}  // namespace CommEvent

struct LineSettings {
    static constexpr std::uint32_t kBinary = 0x1;
    static constexpr std::uint32_t kCheckParity = 0x2;
    static constexpr std::uint32_t kCtsFlowControl = 0x4;
    static constexpr std::uint32_t kDtrEnabled = 0x10;
    static constexpr std::uint32_t kContinueAfterXoff = 0x80;
    static constexpr std::uint32_t kRtsHandshake = 0x2000;
    static constexpr std::uint32_t kReservedFlags = 0xFFFF8000;

    std::uint32_t baudRate = 9600;
    std::uint32_t flags = kBinary;
    std::uint8_t dataBits = 8;
    bool parity = false;
    std::uint8_t stopBits = 1;
};

// The private controls of the phone's serial driver.
enum class PortControl : std::uint32_t {
    SetUp = 0xAAAA5679,
    Log = 0xAAAA567A,
    LogEx = 0xAAAA567B,
};

// One thread may wait and read while others write.
class SerialPort {
public:
    // Nothing when there is no modem. Whatever its name, the port leads to the device in VANTOR_MODEM.
    static std::unique_ptr<SerialPort> Open(std::string_view name);
    virtual ~SerialPort() = default;

    [[nodiscard]] virtual LineSettings Settings() const = 0;
    [[nodiscard]] virtual bool Apply(const LineSettings& settings) = 0;
    [[nodiscard]] virtual bool RaiseDtr() = 0;
    [[nodiscard]] virtual bool HasCarrier() const = 0;
    virtual void ClearBreak() {}
    virtual void ClearErrors() {}
    void SetWriteTimeout(Milliseconds timeout) { m_writeTimeout = timeout; }
    bool IoControl(PortControl code, std::string_view input);

    // Writing the mask ends a pending wait with no events, and while it is empty no wait begins.
    [[nodiscard]] virtual std::uint32_t EventMask() const = 0;
    virtual void SetEventMask(std::uint32_t mask) = 0;
    [[nodiscard]] virtual std::uint32_t WaitForEvents() = 0;

    // Both give the number of bytes moved, or nothing when the port has failed. A read never waits; a write waits
    // for room up to the write time-out.
    [[nodiscard]] virtual std::optional<std::size_t> Read(std::span<char> buffer) = 0;
    [[nodiscard]] virtual std::optional<std::size_t> Write(std::string_view bytes) = 0;

protected:
    Milliseconds m_writeTimeout = kForever;
};

namespace model {

// Lets the port lead somewhere else than VANTOR_MODEM says.
using PortOpener = std::function<std::unique_ptr<SerialPort>(std::string_view name)>;
void ConnectModem(PortOpener opener);

}  // namespace model

}  // namespace platform
