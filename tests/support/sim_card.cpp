#include "support/sim_card.h"

#include "support/phone.h"
#include "vantor/equipment.h"

namespace vantor::test {
namespace {

constexpr std::string_view kCompleted = "RadioResetReady";

bool HasCompleted() {
    return platform::registry::Query(Key::Driver, kCompleted).has_value();
}

}  // namespace

std::string SimCard::ReplyTo(std::string_view command) const {
    for (const auto& [start, reply] : replies) {
        if (command.starts_with(start)) return reply;
    }
    if (command == kMarker) return std::string(kMarkerAnswer);
    if (command == "AT+CPIN?\r") return "+CPIN: READY\r\n0\r";
    if (command == "AT+SIMTYPE\r") return "+SIMTYPE: " + std::to_string(type) + "\r\n0\r";
    if (command == "AT+CIMI\r") return imsi + "\r\n0\r";
    if (command == "AT+CPBS?\r" || command == "AT+CPBS=\"SM\";+CPBS?\r") return "+CPBS: \"SM\",0,250\r\n0\r";
    if (command == "AT+CRSM=192,28599\r") return std::string(kError);
    if (command.starts_with("AT+CRSM=")) return "+CRSM: 148,4\r\n0\r";
    if (command.starts_with("AT+PHSM=")) return "+PHSM: 148,4\r\n0\r";
    return std::string(kOk);
}

std::vector<std::string> AnswerSimStartUp(ScriptedModem& modem, const SimCard& card, Milliseconds quietFor) {
    platform::registry::DeleteValue(Key::Driver, kCompleted);
    std::vector<std::string> commands;
    for (std::string command; !(command = modem.Next(HasCompleted() ? Milliseconds{0} : quietFor)).empty();) {
        modem.Send(card.ReplyTo(command));
        commands.push_back(std::move(command));
    }
    return commands;
}

std::vector<std::string> BringSimUp(ScriptedModem& modem, Client& client, const SimCard& card) {
    const HRESULT radioOn = client.Request(Ioctl::SetEquipmentState, EquipmentState::Full);
    auto commands = AnswerSimStartUp(modem, card);
    EXPECT_THAT(client.Completion(radioOn), Succeeds());
    EXPECT_TRUE(HasCompleted()) << "the SIM start-up stopped after " << ::testing::PrintToString(commands);
    client.Broadcasts();
    return commands;
}

}  // namespace vantor::test
