#include "core/critical_error.h"

#include "core/event_log.h"
#include "core/util/debug_log.h"

namespace vantor {

void SignalCriticalError(CriticalError error, std::string_view module, DWORD line) {
    DebugPrint("SignalCriticalError: dwEventId=%d, dwLineNum=%d, lpszFileName=%s.", error, line, module);
    ReportEvent(EventClass::Failure, static_cast<EventCode>(error), 0);
}

}  // namespace vantor
