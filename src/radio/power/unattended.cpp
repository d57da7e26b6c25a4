#include "radio/power/unattended.h"

#include "core/ready_state.h"
#include "core/util/debug_log.h"
#include "platform/power.h"

namespace vantor {
namespace {

constexpr DWORD kRadioOwnerId = 0x80;
constexpr Milliseconds kLongestExtension = 60s;
constexpr Milliseconds kTimeForReply = 1s;

}  // namespace

DWORD DriverResetUnattendedModeTimer(Milliseconds duration) {
    DWORD deadline = TickCount() + std::min(duration, kLongestExtension).count();
    platform::WithUnattendedBlock([&](platform::UnattendedBlock& block) {
        if (static_cast<LONG>(deadline - block.deadline) < 0) {
            deadline = block.deadline;
            return;
        }
        DebugPrint("DriverResetUnattendedModeTimer[%d->%d], ownerID[%x->%x]", block.deadline, deadline, block.owner,
                   kRadioOwnerId);
        block.deadline = deadline;
        block.owner = kRadioOwnerId;
        if (block.lockWord != 0 || !(block.powerState & platform::PowerState::Unattended)) return;
        DebugPrint("DriverResetUnattendedModeTimer: set ZYT_UNATTENDED_LOCK_EVENT");
        Event::Named("ZYT_UNATTENDED_LOCK_EVENT", Event::AutoReset).Set();
    });
    return deadline;
}

void StayUpForReply() {
    if (!g_bRadioOff) DriverResetUnattendedModeTimer(kTimeForReply);
}

bool IsSystemPowerOn() {
    return platform::SystemPowerState() & platform::PowerState::On;
}

}  // namespace vantor
