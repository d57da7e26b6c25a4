#include "extensions/network_identity.h"

#include "core/handler.h"
#include "radio/registration.h"
#include "services/network/operator_names.h"

namespace vantor {
namespace {

constexpr std::size_t kMaxLongName = 31;
constexpr std::size_t kMaxNumeric = 15;

void StoreNetworkName(std::string_view numeric, std::string_view name) {
    SetRegistryString(kOperatorNamesKey, numeric, AnsiToWide(name));
    // This makes the clients ask for the operator's name again.
    if (const RegStatus status = g_dwRegStatus; IsRegistered(status)) {
        BroadcastNotification(Notify::RegistrationStatus, status);
    }
}

}  // namespace

// +ZYTCNIV: "<long name>","<short name>","<numeric>"
bool ParseNetworkIdentity(CResponse& report, Cursor& line) {
    std::string_view longName;
    std::string_view shortName;
    std::string_view digits;
    DWORD numeric = 0;
    if (!line.ReadQuotedString(longName) || !line.MatchComma() || !line.ReadQuotedString(shortName) ||
        !line.MatchComma() || !line.ReadQuotedString(digits, kMaxNumeric) || !Cursor(digits).ReadDecimal(numeric)) {
        return false;
    }
    report.SkipLines(1, line);

    const std::string normalised = std::to_string(numeric);
    DebugPrint("Set NI PLMN = %hs to the registy", normalised);
    if (GetRegistryBOOL(Key::Driver, "NIEnable") && !longName.empty()) {
        StoreNetworkName(normalised, CutAtCharacter(longName, kMaxLongName));
    }
    return true;
}

}  // namespace vantor
