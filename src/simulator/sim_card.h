#pragma once

#include <map>

#include "core/util/basics.h"

namespace vantor::simulator {

// A 2G SIM with a PIN, a few files, a phonebook and room for messages.
struct SimCard {
    static constexpr std::string_view kPin = "1234";
    static constexpr std::string_view kPuk = "12345678";
    static constexpr std::string_view kImsi = "001010123456789";
    static constexpr DWORD kPhonebookSize = 100;
    static constexpr DWORD kEmergencyNumbersFile = 0x6FB7;

    struct Contact {
        std::string number;
        std::u16string name;
    };

    [[nodiscard]] bool IsBlocked() const { return attemptsLeft == 0; }
    bool Verify(std::string_view code);
    bool Unblock(std::string_view code, std::string_view newPin);

    // The text behind "+CRSM: " for a GET RESPONSE or a READ BINARY; nothing when there is no such file.
    [[nodiscard]] std::optional<std::string> Access(DWORD instruction, DWORD fileId) const;

    std::string pin{kPin};
    int attemptsLeft = 3;
    bool unlocked = false;
    std::map<DWORD, Contact> phonebook{
        {1, {"+15550100", u"Ada"}}, {2, {"+15550199", u"Søren"}}, {3, {"112", u"Emergency"}}};
    std::map<DWORD, std::string> messages;  // PDUs as hex
};

}  // namespace vantor::simulator
