#include "services/calls/call_firewall.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "platform/library.h"
#include "platform/power.h"
#include "radio/reports.h"
#include "services/calls/auto_pickup.h"
#include "services/calls/caller_id.h"

namespace vantor {
namespace {

std::atomic<bool> g_fCallFirewallChecked = false;
// The data of the ring that is held, if one is. That of a video call is empty.
Guarded<std::optional<Blob>> g_HeldRingInfo;
const StartsAfresh kFreshStart(g_fCallFirewallChecked, g_HeldRingInfo);

// A firewall that cannot be asked lets every call through.
bool IsUnwanted(std::string_view number) {
    constexpr std::size_t kPathCapacity = 260;
    const auto path = GetRegistryString(R"(HKEY_LOCAL_MACHINE\Software\ZYT\RIL\RILConfig)", "RejectDll", kPathCapacity);
    const auto library = path ? platform::Library::Load(WideToAnsi(*path)) : std::nullopt;
    const auto reject = library ? library->Find<RejectIncomingCallExport>("RejectIncomingCall") : nullptr;
    if (!reject) {
        DebugPrint("ParseRemotePartyInfo: RejectDll or its RejectIncomingCall is missing.");
        return false;
    }
    const DWORD verdict = reject(AnsiToWide(number).c_str());
    DebugPrint("ParseRemotePartyInfo: RejectIncomingCall(%s): %x.", number, verdict);
    return verdict == kRejectCallAsBusy;
}

}  // namespace

void HoldRingForFirewall(CResponse& ring) {
    if (!g_switches.EnableTavroCallFirewall || g_fCallFirewallChecked) return;
    DebugPrint("ParseNotification: +CRING => Skip until parsing CLIP.");
    // Without caller identity no number will come. A ring that waits for its type is sent by other means.
    ring.suppressed = g_fCallerIdEnabled && ring.Is(Notify::Ring);
    if (ring.suppressed) g_fWakeDevice = false;
    g_HeldRingInfo.Store(ring.suppressed ? std::optional{ring.blob} : std::nullopt);
}

void ReleaseHeldRing() {
    const auto ring = g_HeldRingInfo.Exchange(std::nullopt);
    if (!ring) return;
    platform::SwitchDeviceOn();
    BroadcastBlobNotification(Notify::Ring, *ring);
    DebugPrint("ParseRemotePartyInfo: call allowed, fire +CRING.");
}

bool RejectByFirewall(std::string_view number) {
    if (!g_switches.EnableTavroCallFirewall || g_fCallFirewallChecked.exchange(true) || !IsUnwanted(number)) {
        return false;
    }
    DebugPrint("ParseRemotePartyInfo: Reject Call as busy -> Send AT+CHLD=0.");
    QueueCmdIgnoreRsp({.text = "AT+CHLD=0\r"});
    ResetRingCount();
    return true;
}

void RearmCallFirewall() {
    g_fCallFirewallChecked = false;
    g_HeldRingInfo.Store(std::nullopt);
}

}  // namespace vantor
