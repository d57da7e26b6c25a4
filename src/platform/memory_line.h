#pragma once

#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace platform::model {

// A serial line in memory, seen from the modem's end. From its creation on, it is where the modem port leads.
class MemoryLine {
public:
    MemoryLine();

    void Send(std::string_view bytes);
    // What the driver has written since the last call; empty when nothing came within the time-out.
    std::string Receive(Milliseconds timeout);
    // Makes a pending or the next Receive return at once.
    void Interrupt();

    void RaiseEvents(std::uint32_t commEvents);
    // While it is stalled the line takes no bytes, as when the modem drops CTS.
    void Stall(bool stalled);

    [[nodiscard]] std::string OpenedAs() const;
    [[nodiscard]] LineSettings Settings() const;

private:
    struct Wire;
    class Port;
    std::shared_ptr<Wire> m_wire;
};

}  // namespace platform::model
