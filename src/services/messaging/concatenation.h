// Status reports for concatenated messages. Only the last part asks the network for one; clients expect one for each
// part, so the driver repeats that report with the references of the earlier parts.
#pragma once

#include "core/util/basics.h"
#include "vantor/messaging.h"

namespace vantor {

struct MessagePart {
    BYTE number;  // from 1
    BYTE count;

    [[nodiscard]] bool IsLast() const { return number == count; }
};

// Nothing unless the message is a submit that asks for a report and whose header starts with a concatenation element.
std::optional<MessagePart> FindReportedPart(const MessageRecord& message);

// For a last part that the network has accepted under `reference`.
void ExpectReportsForAllParts(const AddressRecord& destination, BYTE partCount, DWORD reference);

// If that report is expected, broadcasts those of the earlier parts and expects it no longer. The report of another
// message to the same recipient is not expected: it has another reference.
void BroadcastReportsOfEarlierParts(const MessageRecord& report);

}  // namespace vantor
