// The modem's command line: cutting it up, and finding who serves each command.
#include "simulator/modem.h"

#include "core/util/format.h"

namespace vantor::simulator {
namespace {

constexpr char kCtrlZ = 0x1A;
constexpr std::string_view kEndsOfPdu = "\x1A\x1B";

enum Needs { Nothing, UnlockedSim, Network };

constexpr Mapping<std::string_view, std::string_view> kFixedAnswers[] = {
    {"+CGMI", "Vantor"},
    {"+CGMM", "Simulated modem"},
    {"@v", "1.0"},
    {"+RADIOVER", "+RADIOVER: 1.00"},
    {"+CGSN", "004999010640000"},
    {"+SIMTYPE", "+SIMTYPE: 1"},
    {"+CIMI", SimCard::kImsi},
    {"+CSCA?", "+CSCA: \"+15550000\",145"},
    {"+COPS=?", R"(+COPS: (2,"","","00101",2),(1,"","","00102",0),,(0,1,2),(0,1,2))"},
};

}  // namespace

void Modem::Receive(std::string_view bytes) {
    if (m_state.hung) return;
    m_state.input += bytes;
    for (std::size_t end = 0;
         (end = m_state.input.find_first_of(m_state.awaitsPdu ? kEndsOfPdu : "\r")) != std::string::npos;) {
        const std::string line = m_state.input.substr(0, end);
        const char terminator = m_state.input[end];
        m_state.input.erase(0, end + 1);
        if (!std::exchange(m_state.awaitsPdu, false)) {
            Execute(line);
        } else {
            if (terminator == kCtrlZ) Say(Format("+CMGS: %u", ++m_messageReference));
            m_reply += "0\r";
        }
        Flush();
    }
}

void Modem::Execute(std::string_view line) {
    if (!line.starts_with("AT") && !line.starts_with("aT")) return;
    const std::string commands = std::string(line.substr(2)) + ';';
    Outcome outcome;
    Cursor cursor(commands);
    for (std::string_view command; !outcome && cursor.ReadUntilChar(';', command); cursor.SkipOptional(";")) {
        outcome = ExecuteOne(command);
    }
    m_reply += outcome.value_or("0") + '\r';
}

Modem::Outcome Modem::ExecuteOne(std::string_view command) {
    static constexpr struct {
        std::string_view prefix;
        Outcome (Modem::*serve)(Cursor arguments);
        Needs needs = Nothing;
    } kCommands[] = {
        {"+CFUN=", &Modem::SetFunction},
        {"+CFUN?", &Modem::QueryFunction},
        {"+CSQ", &Modem::QuerySignal},
        {"+CPIN?", &Modem::QueryPin},
        {"+CPIN=", &Modem::EnterPin},
        {"+CRSM=", &Modem::AccessSim},
        {"+CPBS?", &Modem::QueryPhonebook, UnlockedSim},
        {"+CPBR=", &Modem::ReadPhonebook, UnlockedSim},
        {"+CREG?", &Modem::QueryRegistration},
        {"+COPS=", &Modem::SelectOperator},
        {"+COPS?", &Modem::QueryOperator},
        {"D*99", &Modem::EnterDataMode, Network},
        {"D", &Modem::Dial},
        {"A", &Modem::Answer},
        {"H", &Modem::Hangup},
        {"+CLCC", &Modem::ListCalls},
        {"+CPAS", &Modem::QueryActivity},
        {"+CMEE=", &Modem::SetErrorReports},
        {"+CMEE?", &Modem::QueryErrorReports},
        {"+CUSD=1,", &Modem::SendUssd, Network},
        {"+CMGS=", &Modem::SendMessage, Network},
        {"+CMGR=", &Modem::ReadMessage, UnlockedSim},
        {"+CMGD=", &Modem::DeleteMessage, UnlockedSim},
        {"+CGACT=0", &Modem::DeactivateContext},
    };

    if (const auto answer = ToClient(kFixedAnswers, command)) {
        Say(*answer);
        return std::nullopt;
    }
    for (const auto& [prefix, serve, needs] : kCommands) {
        if (!command.starts_with(prefix)) continue;
        if (needs == UnlockedSim && !m_sim.unlocked) return "+CME ERROR: 11";
        if (needs == Network && !m_state.registered) return "+CME ERROR: 30";
        return (this->*serve)(Cursor(command.substr(prefix.size())));
    }
    return std::nullopt;
}

void Modem::Flush() {
    if (!m_reply.empty()) m_output(std::exchange(m_reply, {}));
    for (const std::string& report : std::exchange(m_reports, {})) {
        if (!m_state.hung) m_output(report);
    }
}

void Modem::Restart() {
    m_state = {};
    m_sim.unlocked = false;
    Report("\r\nAT-Command Interpreter ready");
    Flush();
}

}  // namespace vantor::simulator
