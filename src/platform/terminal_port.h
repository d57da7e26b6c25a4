// Serial lines on the machine's terminal devices. They work on the real clock only.
#pragma once

#include <string>

#include "platform/file_descriptor.h"
#include "platform/serial_port.h"

namespace platform {

// A serial port on a tty or pty; nothing when the path is none.
std::unique_ptr<SerialPort> OpenTerminalPort(const std::string& path);

namespace model {

// A pty on whose master side a program plays the modem.
class PseudoTerminal {
public:
    PseudoTerminal();  // throws std::system_error

    [[nodiscard]] const std::string& Path() const { return m_path; }

    // Waits for bytes from the port. Empty once Stop has been called.
    std::string Receive();
    void Send(std::string_view bytes);
    void Stop();

private:
    FileDescriptor m_master;
    FileDescriptor m_keptOpen;  // so that the master sees no hang-up while the port is closed
    FileDescriptor m_stop;
    std::string m_path;
};

}  // namespace model

}  // namespace platform
