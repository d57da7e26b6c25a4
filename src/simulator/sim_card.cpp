#include "simulator/sim_card.h"

#include "core/util/format.h"
#include "core/util/value_map.h"

namespace vantor::simulator {
namespace {

constexpr DWORD kReadBinary = 176;
constexpr DWORD kGetResponse = 192;

// Transparent files of 3GPP TS 51.011, as hex.
constexpr Mapping<DWORD, std::string_view> kFiles[] = {
    {SimCard::kEmergencyNumbersFile, "11F2FF19F1FF99F9FF"},  // 112, 911 and 999
    {0x6F38, "FF3000000000000000000000000000"},              // the service table: PIN, phonebook and messages
    {0x6FAD, "00000002"},                                    // administrative data: a two-digit network code
};

}  // namespace

bool SimCard::Verify(std::string_view code) {
    if (IsBlocked()) return false;
    unlocked = code == pin;
    attemptsLeft = unlocked ? SimCard{}.attemptsLeft : attemptsLeft - 1;
    return unlocked;
}

bool SimCard::Unblock(std::string_view code, std::string_view newPin) {
    if (code != kPuk) return false;
    pin = newPin;
    attemptsLeft = 1;
    return Verify(newPin);
}

std::optional<std::string> SimCard::Access(DWORD instruction, DWORD fileId) const {
    const auto content = ToClient(kFiles, fileId);
    if (content && instruction == kReadBinary) return Format("144,0,%s", *content);
    if (content && instruction == kGetResponse)
        return Format("144,0,0000%04X%04X04001100BB01020000", content->size() / 2, fileId);
    return std::nullopt;
}

}  // namespace vantor::simulator
