#include "platform/serial_port.h"

#include <cstdlib>

#include "platform/journal.h"
#include "platform/model.h"
#include "platform/terminal_port.h"

namespace platform {
namespace {

ModelState<model::PortOpener> g_opener;

}  // namespace

std::unique_ptr<SerialPort> SerialPort::Open(std::string_view name) {
    if (const auto opener = g_opener.Load()) return opener(name);
    const char* path = std::getenv("VANTOR_MODEM");
    return path ? OpenTerminalPort(path) : nullptr;
}

bool SerialPort::IoControl(PortControl code, std::string_view input) {
    if (code == PortControl::SetUp) return input.size() == 1;
    journal::Write(journal::Kind::PortLog, input);
    return true;
}

void model::ConnectModem(PortOpener opener) {
    g_opener.Store(std::move(opener));
}

}  // namespace platform
