#include "services/messaging/concatenation.h"

#include "core/notification.h"
#include "core/util/fresh_start.h"
#include "core/util/strings.h"
#include "services/messaging/user_data.h"

namespace vantor {
namespace {

struct ConcatReportEntry {
    std::string recipient;
    DWORD reference;  // of the last part
    BYTE partCount;
};

// Oldest first.
Guarded<std::vector<ConcatReportEntry>> g_expectedReports;
const StartsAfresh kFreshStart(g_expectedReports);

// The report names the recipient by digits alone, and perhaps without the trunk prefix.
std::string ComparableNumber(const AddressRecord& address) {
    std::string digits = FilterAllowedChars(WideToLatin1(FieldText(address.address).value_or(u"")), "0123456789*#");
    if (digits.starts_with('0')) digits.erase(0, 1);
    return digits;
}

// 0 when no report is expected.
BYTE TakePartCount(const StatusReportFields& report) {
    const auto expected = g_expectedReports.Lock();
    const auto entry = std::ranges::find_if(
        *expected, [&, recipient = ComparableNumber(report.recipient)](const ConcatReportEntry& candidate) {
            return candidate.reference == report.reference && candidate.recipient == recipient;
        });
    if (entry == expected->end()) return 0;
    const BYTE count = entry->partCount;
    expected->erase(entry);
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

void ExpectReportsForAllParts(const AddressRecord& destination, BYTE partCount, DWORD reference) {
    g_expectedReports.Lock()->push_back({ComparableNumber(destination), reference, partCount});
}

void BroadcastReportsOfEarlierParts(const MessageRecord& report) {
    MessageRecord copy = report;
    for (int before = TakePartCount(report.statusReport) - 1; before > 0; --before) {
        copy.statusReport.reference = static_cast<BYTE>(report.statusReport.reference - before);
        BroadcastNotification(Notify::StatusReport, copy);
    }
}

}  // namespace vantor
