#include "radio/registration_reports.h"

#include "core/handler.h"
#include "core/ready_state.h"
#include "core/util/fresh_start.h"
#include "platform/programs.h"
#include "radio/init_strings.h"
#include "radio/phone_info.h"
#include "radio/registration.h"
#include "radio/user_message.h"
#include "services/data/context_limit.h"
#include "services/network/current_operator.h"
#include "services/network/display_rule.h"
#include "services/network/serving_network.h"
#include "services/network/status_icons.h"
#include "vantor/operators.h"

namespace vantor {
namespace {

// Values of <stat>. The last is this modem's own.
constexpr DWORD kNotRegistered = 0;
constexpr DWORD kDenied = 3;
constexpr DWORD kEmergencyCallsOnly = 15;

constexpr DWORD kRoamingMessage = 107;

struct Registration {
    DWORD modemStatus = 0;
    std::optional<LocationRecord> location;
};

std::atomic<RegStatus> g_dwPrevCregStatus = RegStatus::Unknown;
std::atomic<RegStatus> g_dwPrevCgregStatus = RegStatus::Unknown;

// These belong to the response thread.
std::optional<DWORD> g_dwCregReplyTick;
std::optional<DWORD> g_dwCgregReplyTick;
std::optional<DWORD> g_dwLastCregTick;
const StartsAfresh kFreshStart(g_dwPrevCregStatus, g_dwPrevCgregStatus, g_dwCregReplyTick, g_dwCgregReplyTick,
                               g_dwLastCregTick);

bool WasJustNow(std::optional<DWORD> tick) {
    return tick && ElapsedSince(*tick) < 2s;
}

// [,"<lac>","<ci>"]
bool ReadOptionalLocation(Cursor& line, std::optional<LocationRecord>& location) {
    if (!line.MatchComma()) return true;
    location.emplace();
    return line.ParseQuotedHexField(location->locationAreaCode) && line.MatchComma() &&
           line.ParseQuotedHexField(location->cellId);
}

// <prefix><n>,<stat>
bool ReadReplyStatus(Cursor& reply, std::string_view prefix, DWORD& modemStatus) {
    DWORD reportMode = 0;
    return reply.MatchLineStart(prefix) && reply.ReadDecimal(reportMode) && reply.MatchComma() &&
           reply.ReadDecimal(modemStatus);
}

std::optional<Registration> ReadCircuitReply(Cursor reply) {
    Registration read;
    const bool ok = ReadReplyStatus(reply, "+CREG: ", read.modemStatus) && ReadOptionalLocation(reply, read.location) &&
                    reply.MatchCrLf();
    return ok ? std::optional{read} : std::nullopt;
}

// Where emergency mode is shown, "denied" stands for it alone.
RegStatus MapPacketStatus(DWORD modemStatus) {
    return MapRegStatus(g_fShowEmergencyMode && modemStatus == kEmergencyCallsOnly ? kDenied : modemStatus);
}

RegStatus MapCircuitStatus(DWORD modemStatus) {
    return MapPacketStatus(g_fShowEmergencyMode && modemStatus == kDenied ? kNotRegistered : modemStatus);
}

void PublishEmergencyMode(RegStatus status, const Blob& payload) {
    if (!g_fShowEmergencyMode) return;
    const bool on = status == RegStatus::Denied;
    SetRegistryDWORD(Key::Driver, "EmergencyModeStatus", on);
    BroadcastBlobNotification(on ? Notify::EmergencyCallsOnly : Notify::EmergencyCallsOnlyEnded, payload);
}

void KeepLocation(const LocationRecord& location) {
    g_dwCurrentLAC = location.locationAreaCode;
    g_dwLastLAC = location.locationAreaCode;
    g_dwLastCellId = location.cellId;
}

void PublishLocation(const LocationRecord& location) {
    KeepLocation(location);
    if (g_fHomeZone) BroadcastNotification(Notify::Location, location);
}

// A phone whose SIM is still locked is turned away by every network; that is no news for the user.
RegStatus HideDenialWhileLocked(RegStatus status) {
    const bool locked = !HasAll(g_dwReadyStateMask, Ready::SimUnlocked);
    return locked && status == RegStatus::Denied ? RegStatus::Unregistered : status;
}

// Clients leave "denied" only by way of "not registered". True when that was broadcast: the new status must follow.
bool LeadOutOfDenial(Notify code, RegStatus status) {
    auto& previous = code == Notify::RegistrationStatus ? g_dwPrevCregStatus : g_dwPrevCgregStatus;
    const bool leadsOut = previous.exchange(status) == RegStatus::Denied && status == RegStatus::Searching;
    if (leadsOut) BroadcastNotification(code, RegStatus::Unregistered);
    return leadsOut;
}

void SetCircuitStatus(RegStatus status) {
    const RegStatus before = g_dwRegStatus.exchange(status);
    if (g_switches.ShowRoamingMessage && status == RegStatus::Roaming && before != status) {
        ShowUserMessage(kRoamingMessage);
    }
}

HRESULT ParseRegistrationQueryResult(Cursor reply, Blob& /*result*/) {
    const auto read = ReadCircuitReply(reply);
    if (!read) return E_FAIL;
    BroadcastNotification(Notify::RegistrationStatus, MapRegStatus(read->modemStatus));
    return S_OK;
}

HRESULT ParseGetGPRSRegistrationStatusAfterCGREGNitofy(Cursor reply, Blob& result) {
    DWORD modemStatus = 0;
    if (!ReadReplyStatus(reply, "+CGREG: ", modemStatus) || !reply.MatchCrLf()) return E_FAIL;
    const RegStatus status = MapRegStatus(modemStatus);
    g_dwGPRSRegStatus = status;
    DebugPrint("ParseGetGPRSRegistrationStatusAfterCGREGNitofy: Broadcast CGREG status");
    BroadcastNotification(Notify::GprsRegistrationStatus, status);
    result = Blob::Of(status);
    return S_OK;
}

HRESULT ParseGetRegistrationStatus(Cursor reply, Blob& result) {
    const auto read = ReadCircuitReply(reply);
    if (!read) return E_FAIL;
    if (read->location) KeepLocation(*read->location);

    RegStatus status = MapCircuitStatus(read->modemStatus);
    PublishEmergencyMode(status, Blob());
    SetRegistryDWORD(Key::PhoneInfo, "RegStatus", Raw(status));
    if (IsRegistered(status)) SignalNetworkAvailable();

    status = HideDenialWhileLocked(status);
    // The asking client learns the status from its answer; the others must not be left on "not registered".
    if (LeadOutOfDenial(Notify::RegistrationStatus, status)) BroadcastNotification(Notify::RegistrationStatus, status);
    result = Blob::Of(status);
    return S_OK;
}

// A report can reach the clients before an older reply does. Asking again leaves them with the right status.
void AskAgainAfterReply(std::optional<DWORD> replyTick, std::string query, ReplyParser parser) {
    if (!WasJustNow(replyTick)) return;
    QueueCmdIgnoreRsp({.text = std::move(query), .timeout = g_dwTimeoutCmdNoOp, .parser = std::move(parser)});
}

void StartNetworkLogging() {
    if (g_switches.EnableQuiverProcess && platform::StartProgram(R"(\Windows\quiverctl.exe)", "start")) {
        g_switches.EnableQuiverProcess = 0;
    }
}

void UpdateRegState(RegStatus status) {
    const bool registered = IsRegistered(status);
    SetPhoneInfo(PhoneInfo::Searching, !registered);
    g_dwLastCregTick = TickCount();
    if (registered && g_bResponseCMEError.exchange(false)) {
        DebugPrint("[RIL-FakeCMEError] Disable workaround : g_bResponseCMEError=FALSE\n");
    }
    SetCircuitStatus(status);

    if (registered) {
        if (GetRegistryBOOL(Key::Driver, "EnableIMSIAttachedIcon")) ShowSystemAvailable();
        SignalNetworkAvailable();
    } else {
        ShowNoSystemAvailable();
        ShowNetworkIcon(NetworkIcon::None);
    }

    const auto poll = g_RegPoll.Lock();
    poll->reportSeen = true;
    poll->lastStatus = status;
}

// The contexts may outlive a gap in coverage, so only the status bar is told of it. True when the report is held back.
bool HoldBackWhileContextsAreActive(RegStatus status) {
    if (ActiveContextCount() == 0 || !GetRegistryBOOL(Key::Driver, "EnableSkipCGREG")) return false;
    const bool attached = IsRegistered(status);
    ShowPacketService(attached);
    if (attached) {
        ShowSystemAvailable();
    } else if (!GetRegistryBOOL(Key::Driver, "EnableIMSIAttachedIcon") && IsKnown(g_nCurrentNetworkType)) {
        ShowNoSystemAvailable();
    }
    return !attached;
}

// The status bar drops its 2G icon with the packet service, although the phone is still attached for calls.
void RestoreCircuitIcon() {
    const bool showsSecondGeneration = IsOneOf(g_dwSysIcon.load(), SystemType::Gsm, SystemType::Gprs);
    if (!showsSecondGeneration || !g_fRadioDeAttach || !g_fNoGPRSAutoAttach) return;
    if (g_dwLastCregTick && ElapsedSince(*g_dwLastCregTick) <= 2s) return;
    const RegStatus status = g_dwRegStatus;
    if (!IsRegistered(status)) return;
    DebugPrint("ParseRegistrationStatus: CREG-%s for G_IMSI ICON workaround.",
               status == RegStatus::Home ? "HOME" : "ROAMING");
    BroadcastNotification(Notify::RegistrationStatus, status);
}

// +CREG: <stat>[,"<lac>","<ci>"]
std::optional<RegStatus> TakeCircuitReport(CResponse& report, Cursor& line, DWORD modemStatus) {
    std::optional<LocationRecord> location;
    if (!ReadOptionalLocation(line, location)) {
        g_dwCregReplyTick = TickCount();
        return std::nullopt;
    }
    if (!line.LooksAt(kCrLf)) return std::nullopt;

    const RegStatus status = MapCircuitStatus(modemStatus);
    SetRegistryDWORD(Key::PhoneInfo, "RegStatus", Raw(status));
    PublishEmergencyMode(status, Blob::Of(DWORD{0}));
    if (location) PublishLocation(*location);
    report.suppressed = RestartWindowHides(status);
    if (!report.suppressed) UpdateRegState(status);

    // Only now: the send rules and the parser of these queries go by the new state.
    if (IsRegistered(status)) {
        QueueOperatorQuery();
        StartNetworkLogging();
    }
    AskAgainAfterReply(g_dwCregReplyTick, "AT+CREG?\r", ParseRegistrationQueryResult);
    return status;
}

// +CGREG: <stat>
std::optional<RegStatus> TakePacketReport(CResponse& report, Cursor& line, DWORD modemStatus) {
    if (!line.LooksAt(kCrLf)) {
        DebugPrint("ParseRegistrationStatus: It's a CGREG response. Record tickcount.");
        g_dwCgregReplyTick = TickCount();
        return std::nullopt;
    }

    const RegStatus status = MapPacketStatus(modemStatus);
    if (IsRestartWindowOpen()) {
        DebugPrint("ParseRegistrationStatus: Restarting..Skip CGREG.");
        report.suppressed = true;
    } else {
        const bool unchanged = g_dwGPRSRegStatus.exchange(status) == status;
        const bool heldBack = HoldBackWhileContextsAreActive(status);
        g_fCgregHeldBack = heldBack;
        report.suppressed = unchanged || heldBack;
        if (!IsRegistered(status)) RestoreCircuitIcon();
    }
    AskAgainAfterReply(g_dwCgregReplyTick, "AT+CGREG?\r", ParseGetGPRSRegistrationStatusAfterCGREGNitofy);
    return status;
}

}  // namespace

bool ParseRegistrationStatus(CResponse& report, Cursor& line, Notify code) {
    DWORD modemStatus = 0;
    if (!line.ReadDecimal(modemStatus, LeadingZeros::Refused)) return false;
    const auto take = code == Notify::RegistrationStatus ? TakeCircuitReport : TakePacketReport;
    const auto status = take(report, line, modemStatus);
    if (!status) return false;

    const RegStatus shown = HideDenialWhileLocked(*status);
    LeadOutOfDenial(code, shown);
    report.SetReport(code, shown);
    return true;
}

HRESULT RILDrv_GetRegistrationStatus(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    MarkRegistrationPollPending();
    return QueueCmd(instance,
                    {.text = "AT+CREG?\r", .api = Api::GetRegistrationStatus, .parser = ParseGetRegistrationStatus});
}

HRESULT ParsePolledRegStatus(Cursor reply, Blob& /*result*/) {
    const RegistrationPoll poll = g_RegPoll.Exchange({});
    const auto read = ReadCircuitReply(reply);
    if (!read) return E_FAIL;

    RegStatus status = HideDenialWhileLocked(MapRegStatus(read->modemStatus));
    SetCircuitStatus(status);
    if (status == RegStatus::Roaming && CurrentDisplayRule().pollsRoamingAsHome) status = RegStatus::Home;

    const bool showsLocation = read->location && g_fHomeZone;
    if (showsLocation) BroadcastNotification(Notify::Location, *read->location);
    const bool overtaken = poll.pending && poll.reportSeen;
    const bool ledOut = LeadOutOfDenial(Notify::RegistrationStatus, status);
    if (ledOut || (!showsLocation && !overtaken)) BroadcastNotification(Notify::RegistrationStatus, status);
    return S_OK;
}

HRESULT ParseLocationAfterResume(Cursor reply, Blob& /*result*/) {
    const auto read = ReadCircuitReply(reply);
    if (!read) return E_FAIL;
    if (read->location) PublishLocation(*read->location);
    return S_OK;
}

}  // namespace vantor
