// The registry values from which the status bar draws its network icons.
#pragma once

#include "core/util/basics.h"

namespace vantor {

enum class NetworkIcon : DWORD { None = 0, Gsm = 0x1, Edge = 0x8, Umts = 0x10, Hsdpa = 0x40 };

void ShowNetworkIcon(NetworkIcon icon);

// With the current access technology.
void ShowSystemAvailable();
void ShowNoSystemAvailable();

void ShowPacketService(bool attached);

// The status bar clears the 2G icon when it finds no packet service; this puts it back once it has done so.
void COPS_REGCHNG_Thread();

}  // namespace vantor
