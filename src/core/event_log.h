// What the driver writes to the platform's event-report channel.
#pragma once

#include "core/util/basics.h"

namespace vantor {

enum class EventClass : DWORD {
    Traffic = 1,
    Lifecycle = 2,
    FrequentTraffic = 4,
    Failure = 0x80000000,
};

enum class EventCode : DWORD {
    CommandSent = 0,
    ReplyParsed = 1,
    LineFiltered = 12,
    ReportReceived = 13,
    UssdReceived = 14,
    ReplyOk = 19,
    ReplyError = 20,
    UnloggedCommandSent = 0x15,
    UnloggedReplyParsed = 0x16,
    DriverReady = 0x4003,
    DriverUnloaded = 0x4004,
    CommandThreadEnded = 0x400B,
    ResponseDropped = 0x4011,
    TextIgnored = 0x4012,
    ParseFailed = 0x6002,
    CommandTimedOut = 0x600F,
    UnloggedCommandTimedOut = 0x6010,
    UnloggedParseFailed = 0x6017,
    StartUpFailed = 0x8005,
};

void OpenEventReport();
void CloseEventReport();

// Whether an event would reach anybody. Ask before preparing a text that takes work.
bool IsEventReportRead();

void ReportEvent(EventClass eventClass, EventCode code, DWORD value);
// The text is made printable.
void ReportEvent(EventClass eventClass, EventCode code, std::string_view text = {});

// The modem's answer to an unlogged command is kept out of the logs by knowing what it answers. One that comes too
// late has to be known by its looks: this blanks out lines that may be a subscriber identity or an echoed password.
// While the line is out of step, an identity is also looked for behind the stump of another reply.
enum class LineState { InStep, OutOfStep };
std::string HideLateSecrets(std::string_view received, LineState state = LineState::OutOfStep);

}  // namespace vantor
