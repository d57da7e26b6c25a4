#include "services/messaging/concatenation.h"

#include <algorithm>
#include <map>

#include "core/notification.h"
#include "core/util/fresh_start.h"
#include "core/util/strings.h"
#include "services/messaging/message_options.h"
#include "services/messaging/user_data.h"

namespace vantor {
namespace {

// The parts of one message that have gone out, and the references that the modem gave them.
struct PartsSent {
    std::string recipient;
    BYTE message;
    BYTE count;
    std::map<BYTE, DWORD> references;  // by part number

    [[nodiscard]] bool Sends(const ReportedPart& sent) const {
        return sent.recipient == recipient && sent.part.message == message && sent.part.count == count;
    }
    [[nodiscard]] std::optional<DWORD> LastReference() const {
        const auto last = references.find(count);
        return last == references.end() ? std::nullopt : std::optional{last->second};
    }
};

// A part that a write put in a storage.
struct StoredPart {
    MessageStorageName storage;
    DWORD index;
    ReportedPart part;
};

// Every reference stands for one part at most, and every entry holds one, so there are never more entries than
// references.
Guarded<std::vector<PartsSent>> g_partsSent;
Guarded<std::vector<StoredPart>> g_storedParts;
const StartsAfresh kFreshStart(g_partsSent, g_storedParts);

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

// The references of the earlier parts, in their order; none when the report is of no last part.
std::vector<DWORD> EarlierReferencesFor(const StatusReportFields& report) {
    const auto sent = g_partsSent.Lock();
    const auto entry =
        std::ranges::find_if(*sent, [&, recipient = ComparableNumber(report.recipient)](const PartsSent& candidate) {
            return candidate.LastReference() == report.reference && candidate.recipient == recipient;
        });
    if (entry == sent->end()) return {};
    std::vector<DWORD> earlier;
    for (const auto& [number, reference] : entry->references) {
        if (number != entry->count) earlier.push_back(reference);
    }
    if (!IsStillTrying(report.status)) sent->erase(entry);
    return earlier;
}

// A storage that the driver cannot name may be any.
bool MayBeSame(const MessageStorageName& one, const MessageStorageName& other) {
    return !one || !other || one == other;
}

auto AtPlace(DWORD index, const MessageStorageName& storage) {
    return [index, storage](const StoredPart& stored) {
        return stored.index == index && MayBeSame(stored.storage, storage);
    };
}

}  // namespace

std::optional<MessagePart> FindPart(const MessageRecord& message) {
    constexpr BYTE kConcatenation = 0x00;
    struct {
        BYTE identifier, length, reference, count, number;
    } element{};
    if (message.type != MessageType::Submit || !HasAll(message.flags, MessageFlag::Header) ||
        !ByteReader(HeaderOf(message.submit.userData)).Read(element) || element.identifier != kConcatenation ||
        element.length != 3) {
        return std::nullopt;
    }
    return MessagePart{element.reference, element.number, element.count};
}

std::optional<MessagePart> FindReportedPart(const MessageRecord& message) {
    if (!HasAll(message.flags, MessageFlag::ReportRequested)) return std::nullopt;
    return FindPart(message);
}

// A receiver ignores an element whose number is 0 or above the count (3GPP TS 23.040 clause 9.2.3.24.1).
std::optional<ReportedPart> ReportedPartOf(const MessageRecord& message) {
    const auto part = FindPart(message);
    if (!part || part->number == 0 || part->number > part->count) return std::nullopt;
    return ReportedPart{ComparableNumber(message.submit.destination), *part};
}

void NoteReference(DWORD reference, const std::optional<ReportedPart>& part) {
    const auto sent = g_partsSent.Lock();
    for (PartsSent& entry : *sent) {
        std::erase_if(entry.references, [&](const auto& numbered) { return numbered.second == reference; });
    }
    std::erase_if(*sent, [](const PartsSent& entry) { return entry.references.empty(); });
    if (!part) return;
    auto entry = std::ranges::find_if(*sent, [&](const PartsSent& candidate) { return candidate.Sends(*part); });
    if (entry == sent->end()) {
        entry = sent->insert(sent->end(), {part->recipient, part->part.message, part->part.count, {}});
    }
    entry->references.insert_or_assign(part->part.number, reference);
}

// The write took the place, whatever was there.
void NoteStoredMessage(DWORD index, const std::optional<ReportedPart>& part) {
    const MessageStorageName storage = SelectedMessageStorages().write;
    const auto stored = g_storedParts.Lock();
    std::erase_if(*stored, AtPlace(index, storage));
    if (part) stored->push_back({storage, index, *part});
}

void ForgetStoredMessage(DWORD index) {
    const MessageStorageName storage = SelectedMessageStorages().read;
    std::erase_if(*g_storedParts.Lock(), AtPlace(index, storage));
}

// Where the driver cannot tell which of two storages the modem sends from, it knows of no part there.
std::optional<ReportedPart> StoredMessage(DWORD index) {
    const MessageStorageName storage = SelectedMessageStorages().write;
    const auto stored = g_storedParts.Lock();
    const auto at = AtPlace(index, storage);
    const auto found = std::ranges::find_if(*stored, at);
    if (found == stored->end() || std::ranges::count_if(*stored, at) > 1) return std::nullopt;
    return found->part;
}

void BroadcastReportsOfEarlierParts(const MessageRecord& report) {
    MessageRecord copy = report;
    for (const DWORD reference : EarlierReferencesFor(report.statusReport)) {
        copy.statusReport.reference = reference;
        BroadcastNotification(Notify::StatusReport, copy);
    }
}

}  // namespace vantor
