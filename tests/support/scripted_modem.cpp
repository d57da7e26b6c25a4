#include "support/scripted_modem.h"

#include <gtest/gtest.h>

#include "platform/simulated_clock.h"

namespace vantor::test {

using platform::model::Settle;

ScriptedModem::ScriptedModem() : m_listener("ScriptedModem", [this] { Listen(); }) {}

ScriptedModem::~ScriptedModem() {
    m_state.Lock()->stopping = true;
    m_line.Interrupt();
}

// A command ends with its CR; a PDU may end with the Ctrl-Z instead.
void ScriptedModem::Listen() {
    std::string received;
    while (!m_state.Lock()->stopping) {
        received += m_line.Receive(kForever);
        for (std::size_t end = 0; (end = received.find('\r')) != std::string::npos; received.erase(0, end + 1)) {
            OnCommand(received.substr(0, end + 1));
        }
        if (received.ends_with('\x1A')) OnCommand(std::exchange(received, {}));
    }
}

void ScriptedModem::OnCommand(std::string command) {
    const auto state = m_state.Lock();
    const auto standing = std::find_if(state->standingAnswers.rbegin(), state->standingAnswers.rend(),
                                       [&](const auto& answer) { return command.starts_with(answer.first); });
    if (standing != state->standingAnswers.rend() && !standing->second.empty()) {
        state->answered.push_back(std::move(command));
        m_line.Send(standing->second);
    } else {
        state->commands.push_back(std::move(command));
        m_commandArrived.Set();
    }
}

std::string ScriptedModem::Next(Milliseconds timeout) {
    const platform::Deadline deadline(timeout);
    while (IsSilent()) {
        if (!m_commandArrived.Wait(deadline.Remaining()) && IsSilent()) return {};
    }
    const auto state = m_state.Lock();
    std::string command = std::move(state->commands.front());
    state->commands.pop_front();
    return command;
}

ScriptedModem& ScriptedModem::Expect(std::string_view command, const char* file, int line) {
    if (const std::string actual = Next(); actual != command) {
        ADD_FAILURE_AT(file, line) << "the modem expected " << ::testing::PrintToString(command)
                                   << "\n and got           "
                                   << (actual.empty() ? "nothing" : ::testing::PrintToString(actual));
    }
    return *this;
}

void ScriptedModem::Send(std::string_view bytes) {
    m_line.Send(bytes);
    Settle();
}

bool ScriptedModem::IsSilent() {
    Settle();
    return m_state.Lock()->commands.empty();
}

std::vector<std::string> ScriptedModem::AnswerAll(Milliseconds quietFor) {
    std::vector<std::string> commands;
    for (std::string command; !(command = Next(quietFor)).empty(); Send(command == kMarker ? kMarkerAnswer : kOk)) {
        commands.push_back(command);
    }
    return commands;
}

void ScriptedModem::Always(std::string_view prefix, std::string_view reply) {
    m_state.Lock()->standingAnswers.emplace_back(prefix, reply);
}

std::vector<std::string> ScriptedModem::AnsweredInBackground() {
    Settle();
    return std::exchange(m_state.Lock()->answered, {});
}

}  // namespace vantor::test
