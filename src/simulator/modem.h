#pragma once

#include <functional>

#include "core/util/cursor.h"
#include "simulator/sim_card.h"

namespace vantor::simulator {

// A modem with its SIM and its network, as far as the examples need one. It answers at once, in numeric result
// codes, and accepts every setting that it does not know. It is not thread-safe.
class Modem {
public:
    // Gets each reply and each report in one piece.
    using Output = std::function<void(std::string_view bytes)>;

    explicit Modem(Output output) : m_output(std::move(output)) {}

    void Receive(std::string_view bytes);

    // What the world does to the phone. Those that need the network give false while it is not registered.
    bool IncomingCall(std::string_view number);
    bool RemoteHangup();
    bool IncomingMessage(std::string_view sender, std::u16string_view text);
    void SetSignal(DWORD rssi);
    // It answers nothing until it is restarted.
    void Hang() { m_state.hung = true; }
    void Restart();

private:
    // The outcome of one command: a final result, or nothing if the line's next command may follow.
    using Outcome = std::optional<std::string>;

    struct Call {
        std::string number;
        bool incoming;
        bool answered;
    };

    // What a restart forgets.
    struct State {
        bool hung = false;
        bool radioOn = false;
        bool registered = false;
        bool awaitsPdu = false;
        bool contextActive = false;
        DWORD operatorFormat = 0;
        DWORD errorReports = 0;  // +CMEE
        std::optional<Call> call;
        std::string input;
    };

    void Execute(std::string_view line);
    Outcome ExecuteOne(std::string_view command);
    void Say(std::string_view line) { m_reply.append(line).append(kCrLf); }
    void Report(std::string_view line) { m_reports.emplace_back(line).append(kCrLf); }
    void Flush();
    void UpdateRegistration();
    void EndCall();

    Outcome SetFunction(Cursor arguments);
    Outcome QueryFunction(Cursor);
    Outcome QuerySignal(Cursor);
    Outcome QueryPin(Cursor);
    Outcome EnterPin(Cursor arguments);
    Outcome AccessSim(Cursor arguments);
    Outcome QueryPhonebook(Cursor);
    Outcome ReadPhonebook(Cursor arguments);
    Outcome QueryRegistration(Cursor);
    Outcome SelectOperator(Cursor arguments);
    Outcome QueryOperator(Cursor);
    Outcome Dial(Cursor arguments);
    Outcome Answer(Cursor);
    Outcome Hangup(Cursor);
    Outcome ListCalls(Cursor);
    Outcome QueryActivity(Cursor);
    Outcome SetErrorReports(Cursor arguments);
    Outcome QueryErrorReports(Cursor);
    Outcome SendUssd(Cursor arguments);
    Outcome SendMessage(Cursor);
    Outcome ReadMessage(Cursor arguments);
    Outcome DeleteMessage(Cursor arguments);
    Outcome EnterDataMode(Cursor);
    Outcome DeactivateContext(Cursor);

    Output m_output;
    SimCard m_sim;
    State m_state;
    DWORD m_rssi = 17;
    BYTE m_messageReference = 0;
    std::string m_reply;
    std::vector<std::string> m_reports;  // sent behind the reply
};

}  // namespace vantor::simulator
