// Status reports for messages sent in parts. Only the last part asks the network for one; clients expect one for each
// part, so the driver repeats that report with the references of the earlier parts.
#pragma once

#include "core/util/basics.h"
#include "vantor/messaging.h"

namespace vantor {

struct MessagePart {
    BYTE message;  // the reference that all parts of one message share
    BYTE number;   // from 1
    BYTE count;

    [[nodiscard]] bool IsLast() const { return number == count; }
};

// Nothing unless the message is a submit whose header starts with a concatenation element.
std::optional<MessagePart> FindPart(const MessageRecord& message);
// The same, for a submit that asks for a report.
std::optional<MessagePart> FindReportedPart(const MessageRecord& message);

// A part whose message's report the driver repeats for each part.
struct ReportedPart {
    std::string recipient;  // as a report names it
    MessagePart part;
};

// Nothing unless the message is a part with a number in its count. Whether it asks for a report is its last part's
// to say: the report of that one stands for the parts before it whatever their records asked.
std::optional<ReportedPart> ReportedPartOf(const MessageRecord& message);

// For every send that the network has accepted under `reference`, as its reply is read, and so before any report of
// it can be read. What that reference stood for until then is over: the modem's count has come round since. A part
// now goes under it, the last one waits for its report.
void NoteReference(DWORD reference, const std::optional<ReportedPart>& part);

// What a send from storage sends, by the index that it was written to in the write storage. A deletion acts on the
// read storage.
void NoteStoredMessage(DWORD index, const std::optional<ReportedPart>& part);
void ForgetStoredMessage(DWORD index);
std::optional<ReportedPart> StoredMessage(DWORD index);

// If that report is of a last part, broadcasts those of the earlier parts that have gone out, with its status. A final
// status ends the wait; while the centre is still trying, the reports that follow stand for the earlier parts too.
void BroadcastReportsOfEarlierParts(const MessageRecord& report);

}  // namespace vantor
