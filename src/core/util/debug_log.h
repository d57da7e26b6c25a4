// The kernel's debug output. Lines cost nothing while nobody reads the journal.
#pragma once

#include "core/util/format.h"
#include "platform/journal.h"

namespace vantor {

inline constexpr DWORD kRilZone = 0x200000;
inline constexpr DWORD kNormalLevel = 0x40000000;

bool IsDebugZoneOn(DWORD zone, DWORD level);

// The zone's prefix and the message, cut to the 511 characters of a debug line.
void WriteDebugLine(DWORD zone, std::string_view message);

// Every line that the driver writes to the debug output: all of them carry the zone's prefix. By custom the
// message starts with the name of the function and a colon.
template <class... Arguments>
void DebugPrint(FormatText<Arguments...> format, const Arguments&... arguments) {
    if (IsDebugZoneOn(kRilZone, kNormalLevel)) WriteDebugLine(kRilZone, Format(format, arguments...));
}

}  // namespace vantor
