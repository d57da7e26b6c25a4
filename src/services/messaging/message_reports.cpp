#include "services/messaging/message_reports.h"

#include "core/switches.h"
#include "core/util/debug_log.h"
#include "core/util/settings.h"
#include "radio/power/unattended.h"
#include "services/messaging/broadcast_page.h"
#include "services/messaging/concatenation.h"
#include "services/messaging/message_options.h"
#include "services/messaging/pdu.h"
#include "services/messaging/special_messages.h"

namespace vantor {
namespace {

constexpr std::string_view kPoliciesKey = R"(HKEY_LOCAL_MACHINE\Security\Policies\Policies)";
constexpr DWORD kRoutedMessageId = 221;

// How much of its line a PDU takes, by the length in its header. Modems differ in whether they give the service centre.
struct PduExtent {
    std::uint64_t length;
    ServiceCentreField serviceCentre = ServiceCentreField::Absent;
};

PduExtent MeasurePdu(Notify code, DWORD stated, const PduLine& line, std::size_t characters) {
    const std::uint64_t asOctets = std::uint64_t{2} * stated;
    const std::size_t centre = ServiceCentreFieldLength(line);
    if (!line.centreText.empty()) return {centre + asOctets, ServiceCentreField::Present};

    // This modem counts a status report in characters; the standard's octets hold where they fit the line exactly.
    const bool inCharacters = code == Notify::StatusReport && !IsOneOf(characters, asOctets, centre + asOctets);
    const std::uint64_t tpdu = inCharacters ? stated : asOctets;
    return characters > tpdu ? PduExtent{centre + tpdu, ServiceCentreField::Present} : PduExtent{tpdu};
}

// The line as read, kept for those who look at the PDU as it came; a broadcast page has no service centre to keep.
struct DecodedPdu {
    MessageRecord message;
    PduLine line;
};

std::optional<DecodedPdu> DecodePdu(Notify code, DWORD statedLength, std::string_view hex) {
    if (code == Notify::BroadcastMessage) {
        const auto page = statedLength == 0 || hex.size() == std::uint64_t{2} * statedLength
                              ? ParseCellBroadcastPDU(hex)
                              : std::nullopt;
        return page ? std::optional<DecodedPdu>({*page, {}}) : std::nullopt;
    }
    auto line = ReadPduLine(hex);
    if (!line) return std::nullopt;
    const auto [length, serviceCentre] = MeasurePdu(code, statedLength, *line, hex.size());
    const auto message =
        hex.size() == length ? ParseMessagePDU(*line, MessageDirection::Incoming, serviceCentre) : std::nullopt;
    return message ? std::optional<DecodedPdu>({*message, std::move(*line)}) : std::nullopt;
}

// A message of type 0 is acknowledged and discarded (3GPP TS 23.040 clause 9.2.3.9).
bool IsSilent(const MessageRecord& message) {
    if (!(message.params & MessageRecord::kProtocolId)) return false;
    const bool isDeliver = message.type == MessageType::Deliver;
    return (isDeliver ? message.deliver.protocolId : message.statusReport.protocolId) == ProtocolId::SilentType0;
}

void RouteBroadcastPage(CResponse& report, BroadcastFields& page) {
    if (page.scope == GeographicalScope::CellImmediate && GetRegistryBOOL(Key::Driver, "EnableConvertGS0CBM")) {
        page.scope = GeographicalScope::Cell;
        DebugPrint("ParseMessage: Convert GS0 CBM to GS3");
    }
    if (page.messageId == kRoutedMessageId && g_switches.CellBroadCastMessageRoute) {
        report.SetReport(Notify::RoutedBroadcastMessage);
        g_fWakeDevice = false;
    }
    if (GetRegistryBOOL(Key::Oem, "ShowCBMToHomeScreen")) {
        BroadcastNotification(Notify::HomeScreenBroadcast, HomeScreenTextOf(page));
        report.suppressed = report.ignored = true;
        g_fWakeDevice = false;
    }
}

void NoteArrivalTime() {
    SetRegistryDWORD(Key::PhoneSetting, "Last_SMS_Tick", TickCount());
}

bool IsWakeUpDisabled() {
    return GetRegistryDWORD(Key::Driver, "DisableSMSWakeUpEvent") == 1U;
}

// The screen stays dark, but the device must stay up until the message is stored.
void StayUpUnattended() {
    constexpr DWORD kBuiltInTime = 4000;
    g_fWakeDevice = false;
    DriverResetUnattendedModeTimer(
        Milliseconds{GetRegistryDWORD(Key::PhoneSetting, "UnattendedModeTimer").value_or(kBuiltInTime)});
}

}  // namespace

bool ParseNewMessage(CResponse& report, Cursor& line) {
    constexpr std::size_t kMaxAlphaLength = 255;
    NoteArrivalTime();
    std::string_view alpha;
    if (line.LooksAt("\"") && !line.ReadQuotedString(alpha, kMaxAlphaLength)) return false;
    if (!line.MatchComma() || !ParseMessage(report, line, Notify::Message)) return false;
    if (IsWakeUpDisabled() || GetRegistryDWORD(kPoliciesKey, "00001033") == 0U) StayUpUnattended();
    return true;
}

bool ParseNewMessageInSim(CResponse& report, Cursor& line) {
    NoteArrivalTime();
    if (!ParseMessageInSim(report, line, Notify::MessageInSim)) return false;
    if (IsWakeUpDisabled()) StayUpUnattended();
    return true;
}

bool ParseMessage(CResponse& report, Cursor& line, Notify code) {
    Cursor pduLine = line;
    std::string_view hex;
    if (!pduLine.SkipPastCrLf() || !pduLine.ReadUntilChar('\r', hex)) return false;

    DWORD length = 0;
    const bool framed = line.ReadDecimal(length, LeadingZeros::Refused) && line.LooksAt(kCrLf);
    auto decoded = framed ? DecodePdu(code, length, hex) : std::nullopt;
    if (!decoded) {
        report.SkipLines(2, line);
        return true;
    }

    line = pduLine;
    MessageRecord& message = decoded->message;
    report.SetReport(code);
    report.suppressed = IsSilent(message);
    if (message.type == MessageType::StatusReport) BroadcastReportsOfEarlierParts(message);
    if (message.type == MessageType::Broadcast) RouteBroadcastPage(report, message.broadcast);
    if (message.type == MessageType::Deliver && code == Notify::Message) {
        RouteDeliveredMessage(report, message, decoded->line);
    }
    report.blob = Blob::Of(message);
    return true;
}

bool ParseMessageInSim(CResponse& report, Cursor& line, Notify code) {
    StoredMessageRecord stored;
    if (!ParseMsgLocationName(line, stored.storage) || !line.MatchComma() ||
        !line.ReadDecimal(stored.index, LeadingZeros::Refused)) {
        return false;
    }
    report.SetReport(code, stored);
    return true;
}

}  // namespace vantor
