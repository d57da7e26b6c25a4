#include "extensions/dtmf_mute.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "extensions/audio.h"

namespace vantor {
namespace {

constexpr Milliseconds kUnmuteDelay = 2s;

struct DtmfMute {
    bool muted = false;  // the modem was told so, and has yet to be told otherwise
    platform::Deadline unmute{kForever};
};

// Neither the command nor the response thread takes its lock. It is held while queueing, to keep the commands in order.
Guarded<DtmfMute> g_dtmfMute;
const Event g_unmuteScheduled;
const StartsAfresh kFreshStart(g_dtmfMute, g_unmuteScheduled);

bool QueueMute(bool on) {
    return QueueCmdIgnoreRsp({.text = Format("AT+CMUT=%u\r", on), .timeout = g_dwTimeoutCmdNoOp});
}

// Gives the time until it is next worth a look.
Milliseconds UnmuteIfDue() {
    const auto state = g_dtmfMute.Lock();
    if (!state->unmute.Expired()) return state->unmute.Remaining();
    if (!IsMutedByUser()) state->muted = !QueueMute(false);
    state->unmute = platform::Deadline(kForever);
    return kForever;
}

void MonitorDTMFUnMuteThread() {
    while (!IsQuitSignalled()) std::ignore = WaitUnlessQuit(g_unmuteScheduled, UnmuteIfDue());
}

}  // namespace

void StartDtmfUnmuteMonitor() {
    if (!g_switches.EnableMuteWhileDTMF) return;
    g_switches.EnableMuteWhileDTMF = StartThread("MonitorDTMFUnMuteThread", MonitorDTMFUnMuteThread);
}

void BeginDtmfMute() {
    if (!g_switches.EnableMuteWhileDTMF) return;
    const auto state = g_dtmfMute.Lock();
    state->unmute = platform::Deadline(kForever);
    if (!state->muted && !IsMutedByUser()) state->muted = QueueMute(true);
}

void EndDtmfMute() {
    const auto state = g_dtmfMute.Lock();
    if (!state->muted) return;
    state->unmute = platform::Deadline(kUnmuteDelay);
    g_unmuteScheduled.Set();
}

}  // namespace vantor
