#include "radio/network_lock.h"

#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "platform/programs.h"
#include "platform/shell.h"
#include "radio/restart.h"

namespace vantor {

std::atomic<BYTE> g_bCachedSimLockState = 0;

namespace {

std::atomic<DWORD> g_dwSimLockState = 0;
const StartsAfresh kFreshStart(g_bCachedSimLockState, g_dwSimLockState);

Event LockReportedEvent() {
    return Event::Named("SimLockWaitShellReady", Event::AutoReset);
}

void NetworkLockUIThread(const Event& lockReported) {
    constexpr int kMaxChecks = 502;
    constexpr Milliseconds kBetweenChecks = 200ms;
    if (!WaitUnlessQuit(lockReported)) return;
    for (int check = 1; !platform::IsShellReady(); ++check) {
        if (!SleepUnlessQuit(kBetweenChecks) || check == kMaxChecks) return;
    }
    const DWORD state = g_dwSimLockState;
    g_bCachedSimLockState = static_cast<BYTE>(state);
    platform::StartProgram(R"(\Windows\Lockvane.exe)", std::to_string(state));
}

}  // namespace

bool StartNetworkLockUIThread() {
    return StartThread("NetworkLockUIThread", [event = LockReportedEvent()] { NetworkLockUIThread(event); });
}

bool ParseSimLockReport(CResponse& report, Cursor& line) {
    DWORD state = 0;
    if (!line.ReadHex(state)) return false;
    g_dwSimLockState = state;
    LockReportedEvent().Set();
    return Unannounced(report, line);
}

void ResetRadioAfterUnlocking(const CCommand& command, const CResponse& response) {
    constexpr Milliseconds kTimeToStore = 3s;
    if (command.api != Api::DevSpecific || !command.Has(CmdOpt::ChangesSimLock) || !response.IsOk()) return;
    if (g_bCachedSimLockState == 0 && SleepUnlessQuit(kTimeToStore)) ResetRadioHardwareState();
}

}  // namespace vantor
