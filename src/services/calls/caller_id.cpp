#include "services/calls/caller_id.h"

#include "core/handler.h"

namespace vantor {

std::atomic<DWORD> g_fCallerIdEnabled = 1;
std::atomic<DWORD> g_dwLastClir = 0;

void ReadLastCallerIdSettings() {
    g_fCallerIdEnabled = GetRegistryDWORD(Key::Platform, "LastCLIP").value_or(1);
    g_dwLastClir = GetRegistryDWORD(Key::Platform, "LastCLIR").value_or(0);
}

}  // namespace vantor
