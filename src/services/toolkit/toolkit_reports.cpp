#include "services/toolkit/toolkit_reports.h"

#include "core/event_log.h"
#include "core/ready_state.h"
#include "core/util/fresh_start.h"
#include "core/util/settings.h"
#include "services/sim/sim_file_ids.h"
#include "vantor/sim.h"

namespace vantor {
namespace {

constexpr std::size_t kMaxHeldCommands = 3;
constexpr DWORD kAllFiles = 0xFFFF;

std::atomic<bool> g_fToolkitClientReady = false;

// Belongs to the response thread.
std::vector<Blob> g_heldCommands;
const StartsAfresh kFreshStart(g_fToolkitClientReady, g_heldCommands);

bool CanDeliverCommands() {
    return g_fToolkitClientReady && !g_bRadioOff;
}

void Hold(const Blob& command) {
    if (g_heldCommands.size() < kMaxHeldCommands) {
        g_heldCommands.push_back(command);
    } else {
        ReportEvent(EventClass::Failure, EventCode::ResponseDropped, "Dropping Toolkit notification");
    }
}

bool AffectsOperatorNames(DWORD fileId) {
    if (fileId == kAllFiles) return !GetRegistryBOOL(Key::Driver, "DisableCOTAReadONS");
    return IsOneOf(fileId, EF::ONS, EF::CSP, EF::Services, EF::SPN, EF::PNN, EF::OPL, EF::SPDI);
}

SimDataChange ChangeOfFile(DWORD fileId) {
    switch (fileId) {
        case EF::Mailbox:
        case EF::MBDN:
        case EF::SMSP:
        case kAllFiles: return SimDataChange::Settings;
        case EF::ADN: return SimDataChange::Phonebook;
        case EF::MSISDN: return SimDataChange::Everything;
        default: return static_cast<SimDataChange>(fileId);
    }
}

}  // namespace

bool ParseSimToolkitNotification(CResponse& report, Cursor& line, Notify code) {
    std::string_view hex;
    if (!line.ReadUntilChar('\r', hex)) return false;
    if (code == Notify::ToolkitEvent && hex.empty()) code = Notify::ToolkitSessionEnd;
    report.SetReport(code, Blob::OfArray(HexToBytes(hex)));

    if (code == Notify::ToolkitCommand && !CanDeliverCommands()) {
        Hold(report.blob);
        report.ignored = true;
    }
    return true;
}

bool ParseSimToolkitAlert(CResponse& report, Cursor& line) {
    DWORD value = 0;
    line.SkipOptional(" ");
    if (line.LooksAt(kCrLf) ||
        (line.MatchPrefix("\"") && line.ReadDecimal(value, LeadingZeros::Refused) && line.MatchPrefix("\""))) {
        report.SetReport(Notify::ToolkitCallSetup, value);
    } else {
        report.SkipLines(1, line);
    }
    return true;
}

bool ParseSimFileUpdate(CResponse& report, Cursor& line) {
    DWORD fileId = 0;
    if (!line.ReadHex(fileId) || !line.LooksAt(kCrLf)) return false;
    if (AffectsOperatorNames(fileId)) Event::Named("OTA_EONS_FALSH", Event::ManualReset).Set();
    report.SetReport(Notify::SimDataChanged, ChangeOfFile(fileId));
    return true;
}

void OnToolkitClientReady() {
    g_fToolkitClientReady = true;
}

void ReleaseHeldToolkitCommands() {
    if (g_heldCommands.empty() || !CanDeliverCommands()) return;
    for (const Blob& command : std::exchange(g_heldCommands, {})) {
        BroadcastBlobNotification(Notify::ToolkitCommand, command);
    }
}

}  // namespace vantor
