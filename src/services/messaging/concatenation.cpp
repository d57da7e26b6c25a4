#include "services/messaging/concatenation.h"

#include <map>

#include "core/notification.h"
#include "core/util/fresh_start.h"
#include "core/util/strings.h"
#include "services/messaging/user_data.h"

namespace vantor {
namespace {

struct ConcatReportEntry {
    ReportedParts parts;
    DWORD reference;  // of the last part
};

// Oldest first. Each waits on a reference of its own, so there are never more than the references.
Guarded<std::vector<ConcatReportEntry>> g_expectedReports;
// By storage index.
Guarded<std::map<DWORD, ReportedParts>> g_storedParts;
const StartsAfresh kFreshStart(g_expectedReports, g_storedParts);

// The report names the recipient by digits alone, and perhaps without the trunk prefix.
std::string ComparableNumber(const AddressRecord& address) {
    std::string digits = FilterAllowedChars(WideToLatin1(FieldText(address.address).value_or(u"")), "0123456789*#");
    if (digits.starts_with('0')) digits.erase(0, 1);
    return digits;
}

// TP-ST 0x20 to 0x3F (3GPP TS 23.040 clause 9.2.3.15): the centre goes on trying, and another report will follow.
bool IsStillTrying(DeliveryStatus status) {
    return (status >= DeliveryStatus::FirstStillTrying && status < DeliveryStatus::FirstGivenUp) ||
           IsOneOf(status, DeliveryStatus::ReservedStillTrying, DeliveryStatus::CentreStillTrying);
}

// 0 when no report is awaited.
BYTE PartCountFor(const StatusReportFields& report) {
    const auto expected = g_expectedReports.Lock();
    const auto entry = std::ranges::find_if(
        *expected, [&, recipient = ComparableNumber(report.recipient)](const ConcatReportEntry& candidate) {
            return candidate.reference == report.reference && candidate.parts.recipient == recipient;
        });
    if (entry == expected->end()) return 0;
    const BYTE count = entry->parts.count;
    if (!IsStillTrying(report.status)) expected->erase(entry);
    return count;
}

}  // namespace

std::optional<MessagePart> FindReportedPart(const MessageRecord& message) {
    constexpr BYTE kConcatenation = 0x00;
    struct {
        BYTE identifier, length, reference, count, number;
    } element{};
    if (message.type != MessageType::Submit ||
        !HasAll(message.flags, MessageFlag::Header | MessageFlag::ReportRequested) ||
        !ByteReader(HeaderOf(message.submit.userData)).Read(element) || element.identifier != kConcatenation ||
        element.length != 3) {
        return std::nullopt;
    }
    return MessagePart{element.number, element.count};
}

std::optional<ReportedParts> PartsReportedBy(const MessageRecord& message) {
    const auto part = FindReportedPart(message);
    if (!part || !part->IsLast()) return std::nullopt;
    return ReportedParts{ComparableNumber(message.submit.destination), part->count};
}

void NoteReference(DWORD reference, const std::optional<ReportedParts>& parts) {
    const auto expected = g_expectedReports.Lock();
    std::erase_if(*expected, [&](const ConcatReportEntry& entry) { return entry.reference == reference; });
    if (parts) expected->push_back({*parts, reference});
}

void NoteStoredMessage(DWORD index, const std::optional<ReportedParts>& parts) {
    const auto stored = g_storedParts.Lock();
    if (parts) {
        stored->insert_or_assign(index, *parts);
    } else {
        stored->erase(index);
    }
}

void ForgetStoredMessage(DWORD index) {
    NoteStoredMessage(index, std::nullopt);
}

std::optional<ReportedParts> StoredMessage(DWORD index) {
    const auto stored = g_storedParts.Lock();
    const auto found = stored->find(index);
    return found == stored->end() ? std::nullopt : std::optional{found->second};
}

void BroadcastReportsOfEarlierParts(const MessageRecord& report) {
    MessageRecord copy = report;
    for (int before = PartCountFor(report.statusReport) - 1; before > 0; --before) {
        copy.statusReport.reference = static_cast<BYTE>(report.statusReport.reference - before);
        BroadcastNotification(Notify::StatusReport, copy);
    }
}

}  // namespace vantor
