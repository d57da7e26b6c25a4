// Status reports for messages sent in parts. Only the last part asks the network for one; clients expect one for each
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

// What the report of a last part stands for.
struct ReportedParts {
    std::string recipient;  // as a report names it
    BYTE count;
};

// Nothing unless the message is the last part of one in parts that asks for a report.
std::optional<ReportedParts> PartsReportedBy(const MessageRecord& message);

// For every send that the network has accepted under `reference`, as its reply is read, and so before any report of
// it can be read. An entry that still waits on that reference ends: the modem's count has come round since. A last
// part then waits for its report.
void NoteReference(DWORD reference, const std::optional<ReportedParts>& parts);

// What a send from storage reports for, by the index that the message was written to.
void NoteStoredMessage(DWORD index, const std::optional<ReportedParts>& parts);
void ForgetStoredMessage(DWORD index);
std::optional<ReportedParts> StoredMessage(DWORD index);

// If that report is awaited, broadcasts those of the earlier parts with its status. A final status ends the wait; while
// the centre is still trying, the reports that follow stand for the earlier parts too.
void BroadcastReportsOfEarlierParts(const MessageRecord& report);

}  // namespace vantor
