// What the modem does with its radio, its SIM and its network.
#include "core/util/format.h"
#include "simulator/modem.h"

namespace vantor::simulator {
namespace {

constexpr std::string_view kCell = R"("00C3","A13F")";
constexpr std::string_view kNoCarrier = "3";
constexpr std::u16string_view kBalance = u"Your balance is 12.50";

DWORD TypeOfAddress(std::string_view number) {
    return number.starts_with('+') ? 145 : 129;
}

// An SMS-DELIVER of 3GPP TS 23.040, in UCS-2, without a service centre.
std::string DeliverPdu(std::string_view sender, std::u16string_view text) {
    std::string digits(sender.substr(sender.starts_with('+') ? 1 : 0));
    const std::size_t count = digits.size();
    if (count % 2 != 0) digits += 'F';
    for (std::size_t i = 0; i < digits.size(); i += 2) std::swap(digits[i], digits[i + 1]);

    constexpr std::size_t kMaxCharacters = 70;
    const std::string data = *EncodeFromUnicode(Encoding::Ucs2Hex, text.substr(0, kMaxCharacters));
    return Format("0004%02X%02X%s000802101021000000%02X%s", count, TypeOfAddress(sender), digits, data.size() / 2,
                  data);
}

std::size_t TpduLength(std::string_view pdu) {
    return pdu.size() / 2 - 1;
}

}  // namespace

// The radio and the network.

void Modem::UpdateRegistration() {
    const bool registered = m_state.radioOn && m_sim.unlocked;
    if (std::exchange(m_state.registered, registered) == registered) return;
    Report(registered ? Format("+CREG: 1,%s", kCell) : "+CREG: 0");
    Report(Format("+CGREG: %u", registered));
}

Modem::Outcome Modem::SetFunction(Cursor arguments) {
    m_state.radioOn = arguments.LooksAt("1");
    UpdateRegistration();
    return std::nullopt;
}

Modem::Outcome Modem::QueryFunction(Cursor) {
    Say(Format("+CFUN: %u", m_state.radioOn));
    return std::nullopt;
}

Modem::Outcome Modem::QuerySignal(Cursor) {
    Say(m_state.radioOn ? Format("+CSQ: %u,0", m_rssi) : "+CSQ: 99,99");
    return std::nullopt;
}

void Modem::SetSignal(DWORD rssi) {
    m_rssi = rssi;
    Report(Format("%%CSQ: %u,0", rssi));
    Flush();
}

Modem::Outcome Modem::QueryRegistration(Cursor) {
    Say(m_state.registered ? Format("+CREG: 2,1,%s", kCell) : "+CREG: 2,0");
    return std::nullopt;
}

Modem::Outcome Modem::SelectOperator(Cursor arguments) {
    if (arguments.MatchPrefix("3,") && !arguments.ReadDecimal(m_state.operatorFormat)) return "4";
    return std::nullopt;
}

Modem::Outcome Modem::QueryOperator(Cursor) {
    constexpr DWORD kNumeric = 2;
    const std::string_view name = m_state.operatorFormat == kNumeric ? "00101" : "Test";
    Say(m_state.registered ? Format("+COPS: 0,%u,\"%s\",2", m_state.operatorFormat, name) : "+COPS: 0");
    return std::nullopt;
}

// The SIM.

Modem::Outcome Modem::QueryPin(Cursor) {
    Say(m_sim.unlocked ? "+CPIN: READY" : m_sim.IsBlocked() ? "+CPIN: SIM PUK" : "+CPIN: SIM PIN");
    return std::nullopt;
}

Modem::Outcome Modem::EnterPin(Cursor arguments) {
    std::string_view code;
    std::string_view newPin;
    if (m_sim.unlocked || !arguments.ReadQuotedString(code)) return "+CME ERROR: 3";
    const bool unblocks = arguments.MatchComma() && arguments.ReadQuotedString(newPin);
    if (!(unblocks ? m_sim.Unblock(code, newPin) : m_sim.Verify(code)))
        return m_sim.IsBlocked() ? "+CME ERROR: 12" : "+CME ERROR: 16";
    UpdateRegistration();
    return std::nullopt;
}

Modem::Outcome Modem::AccessSim(Cursor arguments) {
    DWORD instruction = 0;
    DWORD fileId = 0;
    if (!arguments.ReadDecimal(instruction) || !arguments.MatchComma() || !arguments.ReadDecimal(fileId)) return "4";
    if (!m_sim.unlocked && fileId != SimCard::kEmergencyNumbersFile) return "+CME ERROR: 11";
    Say("+CRSM: " + m_sim.Access(instruction, fileId).value_or("148,4"));
    return std::nullopt;
}

Modem::Outcome Modem::QueryPhonebook(Cursor) {
    Say(Format("+CPBS: \"SM\",%u,%u", m_sim.phonebook.size(), SimCard::kPhonebookSize));
    return std::nullopt;
}

Modem::Outcome Modem::ReadPhonebook(Cursor arguments) {
    Range range{};
    if (!arguments.ReadDecimal(range.low) || !arguments.MatchComma() || !arguments.ReadDecimal(range.high)) return "4";
    for (const auto& [index, contact] : m_sim.phonebook) {
        if (index < range.low || index > range.high) continue;
        Say(Format("+CPBR: %u,\"%s\",%u,\"%s\"", index, contact.number, TypeOfAddress(contact.number),
                   EncodeSimAlphaHex(contact.name, Ucs2Fallback::Yes)));
    }
    return std::nullopt;
}

// Calls, one at a time. Whoever is called picks up at once.

Modem::Outcome Modem::Dial(Cursor arguments) {
    const bool emergency = m_state.radioOn && IsOneOf(arguments.Rest(), "112", "911");
    if (m_state.call || !(m_state.registered || emergency)) return std::string(kNoCarrier);
    m_state.call = Call{.number = std::string(arguments.Rest()), .incoming = false, .answered = true};
    return std::nullopt;
}

bool Modem::IncomingCall(std::string_view number) {
    if (!m_state.registered || m_state.call) return false;
    m_state.call = Call{.number = std::string(number), .incoming = true, .answered = false};
    Report("+CRING: VOICE");
    Report(Format("+CLIP: \"%s\",%u", number, TypeOfAddress(number)));
    Flush();
    return true;
}

Modem::Outcome Modem::Answer(Cursor) {
    if (!m_state.call || std::exchange(m_state.call->answered, true)) return std::string(kNoCarrier);
    return std::nullopt;
}

void Modem::EndCall() {
    if (std::exchange(m_state.call, std::nullopt)) Report("@ZYTDIS: 10,1");
}

Modem::Outcome Modem::Hangup(Cursor) {
    EndCall();
    return std::nullopt;
}

bool Modem::RemoteHangup() {
    if (!m_state.call) return false;
    EndCall();
    m_reports.push_back(std::string(kNoCarrier) + '\r');
    Flush();
    return true;
}

Modem::Outcome Modem::ListCalls(Cursor) {
    if (const auto& call = m_state.call) {
        Say(Format("+CLCC: 1,%u,%u,0,0,\"%s\",%u", call->incoming, call->answered ? 0 : 4, call->number,
                   TypeOfAddress(call->number)));
    }
    return std::nullopt;
}

Modem::Outcome Modem::QueryActivity(Cursor) {
    Say(!m_state.call ? "+CPAS: 0" : m_state.call->answered ? "+CPAS: 4" : "+CPAS: 3");
    return std::nullopt;
}

Modem::Outcome Modem::SetErrorReports(Cursor arguments) {
    constexpr DWORD kVerbose = 2;
    DWORD mode = 0;
    if (!arguments.ReadDecimal(mode) || mode > kVerbose) return "4";
    m_state.errorReports = mode;
    return std::nullopt;
}

Modem::Outcome Modem::QueryErrorReports(Cursor) {
    Say(Format("+CMEE: %u", m_state.errorReports));
    return std::nullopt;
}

Modem::Outcome Modem::SendUssd(Cursor arguments) {
    std::string_view request;
    if (!arguments.ReadQuotedString(request)) return "4";
    const std::u16string_view answer = GsmHexToUnicode(request) == u"*100#" ? kBalance : u"Unknown service";
    Report(Format("+CUSD: 0,\"%s\",15", *EncodeFromUnicode(Encoding::GsmUnpackedHex, answer)));
    return std::nullopt;
}

// Messages. One that arrives is handed to the driver, and the SIM keeps a copy.

Modem::Outcome Modem::SendMessage(Cursor) {
    m_state.awaitsPdu = true;
    return "> ";
}

bool Modem::IncomingMessage(std::string_view sender, std::u16string_view text) {
    constexpr DWORD kMessageSlots = 20;
    if (!m_state.registered) return false;
    const std::string pdu = DeliverPdu(sender, text);
    for (DWORD index = 1; index <= kMessageSlots && !m_sim.messages.emplace(index, pdu).second;) ++index;
    Report(Format("+CMT: ,%u\r\n%s", TpduLength(pdu), pdu));
    Flush();
    return true;
}

Modem::Outcome Modem::ReadMessage(Cursor arguments) {
    DWORD index = 0;
    if (!arguments.ReadDecimal(index) || !m_sim.messages.contains(index)) return "+CMS ERROR: 321";
    const std::string& pdu = m_sim.messages.at(index);
    Say(Format("+CMGR: 1,,%u\r\n%s", TpduLength(pdu), pdu));
    return std::nullopt;
}

Modem::Outcome Modem::DeleteMessage(Cursor arguments) {
    DWORD index = 0;
    if (!arguments.ReadDecimal(index) || m_sim.messages.erase(index) == 0) return "+CMS ERROR: 321";
    return std::nullopt;
}

// Packet data, on context 1.

Modem::Outcome Modem::EnterDataMode(Cursor) {
    m_state.contextActive = true;
    Report("+PCD: 1,1");
    return "1";
}

Modem::Outcome Modem::DeactivateContext(Cursor) {
    if (std::exchange(m_state.contextActive, false)) Report("+PCD: 1,0");
    return std::nullopt;
}

}  // namespace vantor::simulator
