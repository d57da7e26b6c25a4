// Where the core calls up into the features. Each of these is defined in a small file that only lists, in order, the
// rules it applies; a rule's body lives with its feature.
#pragma once

#include "core/reply_slot.h"

namespace vantor {

// On the command thread, in this order.

// core/send_rules.cpp. A reply text means that the driver answers in the modem's place. A rule may also put a
// command in front of the command's own on its line.
using FakeReply = std::optional<std::string>;
FakeReply ApplySendRules(CCommand& command);

// core/result_rules.cpp. For the final result of every command that was not answered by a send rule.
void ApplyResultRules(CCommand& command, CResponse& response);

// radio/follow_ups.cpp. Parses the reply, applies the request's follow-ups and completes the command.
void HandleRsp(std::unique_ptr<CCommand> command, CResponse& response);

// On the response thread, in this order.

// radio/reports.cpp. Offers the head of the unread text to the table of unsolicited reports.
Scan ParseNotification(CResponse& response, std::string_view unread, bool insideReply);

// core/route_rules.cpp. The first and the last are for every complete line, also one that is set aside as part of a
// reply, filtered or dropped.
void BeforeLine();
void AfterIgnoring(const CResponse& response);
void AfterBroadcast(const CResponse& report);
// A BUSY or NO CARRIER has arrived that answers no command.
void OnCallEndedUnasked();
// For every final result routed to the awaited command. False when the response is not that command's reply after all.
bool ApplyRoutingRules(const SentCommand& command, CResponse& reply);
// For the command's own final result, once: as it comes when that is certain, or else on the command thread, once the
// line is in step and it is known which of the late final results was the command's. Never for another's.
void ApplyReplyRules(const SentCommand& command, CResponse& reply);
void AfterLine();

}  // namespace vantor
