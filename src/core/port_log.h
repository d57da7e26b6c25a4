// The AT debug log, which the serial driver keeps beside the traffic that it carries.
#pragma once

#include "core/util/format.h"
#include "platform/serial_port.h"

namespace vantor {

extern std::atomic<bool> g_bRILDbgLogEnable;

void DbgLogInit();

void WritePortLog(platform::PortControl control, std::string_view line);

// Both do nothing while the log is off.
template <class... Arguments>
void PortLogPrintf(FormatText<Arguments...> format, const Arguments&... arguments) {
    if (g_bRILDbgLogEnable) WritePortLog(platform::PortControl::Log, Format(format, arguments...));
}

template <class... Arguments>
void PortLogPrintfEx(FormatText<Arguments...> format, const Arguments&... arguments) {
    if (g_bRILDbgLogEnable) WritePortLog(platform::PortControl::LogEx, Format(format, arguments...));
}

}  // namespace vantor
