#include "core/ready_state.h"

#include "core/critical_error.h"
#include "core/util/debug_log.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"

namespace vantor {

std::atomic<bool> g_bRadioOff = false;
std::atomic<DWORD> g_dwReadyStateMask = 0;
std::atomic<bool> g_fInitCompletedOnce = false;
std::atomic<bool> g_fMessageRoutingAccepted = false;

namespace {

constexpr Milliseconds kUnlockPause = 500ms;

// Its lock also keeps the broadcasts of the mask in the order of its changes.
Guarded<std::optional<platform::Deadline>> g_unlockPause;

std::atomic<InitState> g_initState = InitState::Pending;
const StartsAfresh kFreshStart(g_bRadioOff, g_dwReadyStateMask, g_fInitCompletedOnce, g_fMessageRoutingAccepted,
                               g_unlockPause, g_initState);

void SetInitComplete(bool ok) {
    g_initState = ok ? InitState::Done : InitState::Failed;
    SendReadyStateNotification(Ready::Initialised);
}

}  // namespace

EquipmentStateRecord ReadyStateRecord(DWORD mask) {
    return {.params = EquipmentStateRecord::kReadyState, .readyState = mask};
}

void SendReadyStateNotification(DWORD bits) {
    const auto unlockPause = g_unlockPause.Lock();
    if (bits & ~g_dwReadyStateMask & Ready::SimUnlocked) unlockPause->emplace(kUnlockPause);
    const DWORD mask = bits == 0 ? g_dwReadyStateMask = 0 : g_dwReadyStateMask |= bits;
    BroadcastNotification(Notify::EquipmentState, ReadyStateRecord(mask));
    if (bits == Ready::Phonebook) DebugPrint("SimReadyThread: SendReadyStateNotification(RIL_READYSTATE_SIM_PB).");
}

void WaitOutUnlockPause() {
    const auto pause = g_unlockPause.Exchange(std::nullopt);
    if (pause) SleepUnlessQuit(pause->Remaining());
}

InitState CurrentInitState() {
    return g_initState;
}

void UpdateInitStateForCmd(const CCommand& command, bool ok) {
    if (command.Has(CmdOpt::CompletesInit)) SetInitComplete(ok);
    if (command.Has(CmdOpt::StartUpRouting)) {
        if (g_fMessageRoutingAccepted) SignalCriticalError(CriticalError::ModemRestarted, "rilhand");
        if (ok) g_fMessageRoutingAccepted = true;
    }
}

void PrepareForReinit() {
    g_initState = InitState::Pending;
    g_fMessageRoutingAccepted = false;
    SendReadyStateNotification(0);
}

}  // namespace vantor
