/*
 * Runs a simulated modem on two threads: one feeds it what the line receives until a read comes
 * back empty, the other restarts it on a reset request until m_stop is set.
 */
#include "host/simulated_radio.h"

namespace vantor::host {

SimulatedRadio::SimulatedRadio() : m_modem(simulator::Modem([this](std::string_view bytes) { m_line.Send(bytes); })) {
    m_modemThread = {"Modem", [this] {
                         for (std::string bytes; !(bytes = m_line.Receive()).empty();) Modem()->Receive(bytes);
                     }};
    // WaitAny's result 1 stands for m_resetRequested, so m_stop, at index 0, ends the loop.
    m_radioService = {"RadioService", [this] {
                          while (platform::WaitAny({m_stop, m_resetRequested}) == 1U) Modem()->Restart();
                      }};
}

SimulatedRadio::~SimulatedRadio() {
    m_line.Stop();
    m_stop.Set();
}

}  // namespace vantor::host
