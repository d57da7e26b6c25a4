#include "radio/smart_roaming.h"

#include "core/util/debug_log.h"
#include "core/util/fresh_start.h"
#include "core/util/settings.h"
#include "core/workers.h"
#include "platform/programs.h"
#include "platform/shell.h"

namespace vantor {
namespace {

enum ReportKind : DWORD { kInterruption, kMonitoring, kSearchResult };
enum class PacketService { Unknown, Available, Unavailable, Interrupted };

constexpr DWORD kPacketServiceFailure = 242;
constexpr DWORD kNetworkFailure = 243;

struct SmartRoaming {
    PacketService service = PacketService::Unknown;
    bool enabled = false;
    bool firstReport = true;
    bool popUpArmed = false;
};

Guarded<SmartRoaming> g_smartRoaming;
const StartsAfresh kFreshStart(g_smartRoaming);

// The box stays until the user closes it.
void Show(std::string_view text) {
    StartThread("SmartPSRoamingMessageThread", [text] { platform::ShowMessageBox("Smart PS Roaming", text); });
}

void OnInterrupted(SmartRoaming& roaming) {
    roaming.service = PacketService::Interrupted;
    roaming.enabled = false;
    if (std::exchange(roaming.firstReport, false) && std::exchange(roaming.popUpArmed, false)) Show("Interrupt");
}

void OnSearchResult(SmartRoaming& roaming, bool found) {
    const PacketService now = found ? PacketService::Available : PacketService::Unavailable;
    const PacketService opposite = found ? PacketService::Unavailable : PacketService::Available;
    if (std::exchange(roaming.popUpArmed, false)) Show(found ? "Success" : "Failed");
    if (std::exchange(roaming.service, now) == opposite) Show(found ? "Change to Success" : "Change to Failed");
    roaming.firstReport = false;
}

}  // namespace

bool ParseSmartPSRoaming(CResponse& report, Cursor& line) {
    constexpr DWORD kAutomaticSelection = 0;
    DWORD kind = 0;
    DWORD status = 0;
    if (!line.ReadDecimal(kind) || !line.MatchComma() || !line.ReadDecimal(status)) return false;

    const auto roaming = g_smartRoaming.Lock();
    if (kind == kInterruption && status == 0) OnInterrupted(*roaming);
    if (kind == kMonitoring)
        roaming->enabled = status != 1 && GetRegistryDWORD(Key::NetworkSelection, "Option") == kAutomaticSelection;
    if (kind == kSearchResult) OnSearchResult(*roaming, status == 1);
    return Unannounced(report, line);
}

void ResetSmartRoaming() {
    g_smartRoaming.Store({.firstReport = false, .popUpArmed = true});
}

void ArmSmartRoamingPopUp() {
    g_smartRoaming.Lock()->popUpArmed = true;
}

void DisableSmartRoaming() {
    const auto roaming = g_smartRoaming.Lock();
    roaming->firstReport = roaming->enabled = false;
}

bool OfferSmartRoaming(DWORD disconnectCause) {
    const auto roaming = g_smartRoaming.Lock();
    if (!roaming->enabled || !IsOneOf(disconnectCause, kPacketServiceFailure, kNetworkFailure)) return false;
    if (!std::exchange(roaming->popUpArmed, false)) return false;
    if (!platform::StartProgram(R"(\Windows\Roamwise.exe)"))
        DebugPrint("ParseNotification: Roamwise.exe could not be started.");
    return true;
}

}  // namespace vantor
