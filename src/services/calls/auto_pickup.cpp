#include "services/calls/auto_pickup.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "platform/keyboard.h"
#include "radio/phone_info.h"
#include "services/calls/call_firewall.h"
#include "services/calls/ring_tone.h"
#include "services/sim/owner_number.h"

namespace vantor {
namespace {

constexpr std::string_view kAutoPickUpKey = R"(HKEY_CURRENT_USER\ControlPanel\AutoPickUp)";
// In "AutoPickUpBackup": it was the driver that switched auto pick-up off, not the user.
constexpr DWORD kSuspendedMark = 999;

// Locked, so that the store gets the counts in their order.
Guarded<DWORD> g_ringCount;
std::atomic<bool> g_suspended = false;
const StartsAfresh kFreshStart(g_ringCount, g_suspended);

void CountRing() {
    const auto count = g_ringCount.Lock();
    SetPhoneInfo(PhoneInfo::RingCount, ++*count);
}

// A call that nobody has heard ringing must not open the microphone.
void SuspendIfSilent() {
    if (!g_switches.DisableAutoPickupAtSilentMode) return;
    if (GetRegistryDWORD(kAutoPickUpKey, "AutoPickUp") != 1U || !IsRingToneSilent()) return;
    g_suspended = true;
    SetRegistryDWORD(kAutoPickUpKey, "AutoPickUp", 0);
    SetRegistryDWORD(kAutoPickUpKey, "AutoPickUpBackup", kSuspendedMark);
    DebugPrint("CheckAutoPick:Ring is silent");
}

void RestoreAutoPickUp() {
    SetRegistryDWORD(kAutoPickUpKey, "AutoPickUp", 1);
    SetRegistryDWORD(kAutoPickUpKey, "AutoPickUpBackup", 0);
}

void PressTalkKey() {
    constexpr Milliseconds kKeyStroke = 10ms;
    platform::InjectKey(platform::VirtualKey::Talk, platform::KeyEvent::SilentDown);
    SleepUnlessQuit(kKeyStroke);
    platform::InjectKey(platform::VirtualKey::Talk, platform::KeyEvent::Up);
}

}  // namespace

void CheckAutoPick() {
    SuspendIfSilent();
    CountRing();
    if (IsAutoPickUpTestSIM()) PressTalkKey();
}

void ResetRingCount() {
    RearmCallFirewall();
    const auto count = g_ringCount.Lock();
    *count = 0;
    SetPhoneInfo(PhoneInfo::RingCount, 0);
}

void ResumeAutoPickUp() {
    if (!g_suspended.exchange(false)) return;
    RestoreAutoPickUp();
    DebugPrint("[RIL]Resume original autopick up value");
    DebugPrint("Resume AutoPickup");
}

void ResumeAutoPickUpAfterRestart() {
    if (!g_switches.DisableAutoPickupAtSilentMode)
        return DebugPrint("RIL_Init: DisableAutoPickupAtSilentMode disable.");
    DebugPrint("RIL_Init: DisableAutoPickupAtSilentMode enable.");
    if (GetRegistryDWORD(kAutoPickUpKey, "AutoPickUpBackup") != kSuspendedMark) return;
    RestoreAutoPickUp();
    DebugPrint("RIL_Init: Restore autpickup...");
}

}  // namespace vantor
