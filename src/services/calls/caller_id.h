// Presenting and hiding the caller's identity.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// The modem's +CLIP and +CLIR settings as last sent or read. Re-initialisation restores them.
extern std::atomic<DWORD> g_fCallerIdEnabled;
extern std::atomic<DWORD> g_dwLastClir;

void ReadLastCallerIdSettings();

}  // namespace vantor
