#include "core/critical_error.h"

#include "core/event_log.h"
#include "core/util/debug_log.h"
#include "radio/restart.h"

namespace vantor {

void SignalCriticalError(CriticalError error, std::string_view module, DWORD line) {
    DebugPrint("SignalCriticalError: dwEventId=%d, dwLineNum=%d, lpszFileName=%s.", error, line, module);
    ReportEvent(EventClass::Failure, static_cast<EventCode>(error), 0);

    if (error == CriticalError::ResetRadioState) ResetRadioHardwareState();
    if (error == CriticalError::ModemSilent) SafeRebootRadio();
    if (error == CriticalError::ModemRestarted) RebootRestoreState();
}

}  // namespace vantor
