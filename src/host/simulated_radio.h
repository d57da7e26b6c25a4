#pragma once

#include "platform/terminal_port.h"
#include "platform/thread.h"
#include "simulator/modem.h"

namespace vantor::host {

// The simulated modem on a pty, and the platform's radio service, which restarts it when the driver asks.
class SimulatedRadio {
public:
    SimulatedRadio();
    ~SimulatedRadio();

    [[nodiscard]] const std::string& Path() const { return m_line.Path(); }
    [[nodiscard]] auto Modem() { return m_modem.Lock(); }

private:
    platform::model::PseudoTerminal m_line;
    Guarded<simulator::Modem> m_modem;
    const Event m_resetRequested = Event::Named("ZYT_RADIO_RESET", Event::AutoReset);
    const Event m_stop;
    platform::Thread m_modemThread;
    platform::Thread m_radioService;
};

}  // namespace vantor::host
