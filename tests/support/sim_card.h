// For tests that need a SIM that has come up:
//
//     Start();
//     BringSimUp(modem, client, {.imsi = "262011234567890", .type = 2});
#pragma once

#include "support/client.h"
#include "support/scripted_modem.h"

namespace vantor::test {

// It needs no PIN, has no files and an empty phonebook, unless `replies` says otherwise.
struct SimCard {
    [[nodiscard]] std::string ReplyTo(std::string_view command) const;

    std::string imsi = "234151234567890";
    DWORD type = 1;  // 1 SIM, 2 USIM
    // The start of a command and its reply. The first that matches holds.
    std::vector<std::pair<std::string, std::string>> replies;
};

// Answers as the card would until the SIM start-up has completed, or no command has come for `quietFor`.
// Gives the commands.
std::vector<std::string> AnswerSimStartUp(ScriptedModem& modem, const SimCard& card = {}, Milliseconds quietFor = 30s);

// Switches the radio on and does the same, up to the ready mask 0x1F. The broadcasts up to then are taken.
std::vector<std::string> BringSimUp(ScriptedModem& modem, Client& client, const SimCard& card = {});

}  // namespace vantor::test
