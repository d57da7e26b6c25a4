#include "services/network/status_icons.h"

#include "core/util/debug_log.h"
#include "core/util/settings.h"
#include "core/workers.h"
#include "radio/registration.h"
#include "services/network/serving_network.h"

namespace vantor {
namespace {

constexpr std::string_view kSystemAvailable = "Cellular System Available";

NetworkIcon IconOf(NetworkType type) {
    // The modem's own types are the standard ones plus 16.
    constexpr DWORD kOwnTypeOffset = 16;
    switch (static_cast<NetworkType>(Raw(type) % kOwnTypeOffset)) {
        case NetworkType::Umts: return NetworkIcon::Umts;
        case NetworkType::Edge: return NetworkIcon::Edge;
        case NetworkType::Hsdpa: return NetworkIcon::Hsdpa;
        default: return NetworkIcon::Gsm;
    }
}

}  // namespace

void ShowNetworkIcon(NetworkIcon icon) {
    SetRegistryDWORD(R"(HKEY_LOCAL_MACHINE\System\OEM_State\RSSI)", "CSAF", Raw(icon));
}

void ShowSystemAvailable() {
    SetRegistryDWORD(Key::PhoneState, kSystemAvailable, Raw(NetworkIcon::Gsm) | Raw(IconOf(g_nCurrentNetworkType)));
}

void ShowNoSystemAvailable() {
    SetRegistryDWORD(Key::PhoneState, kSystemAvailable, 0);
}

void ShowPacketService(bool attached) {
    constexpr DWORD kAttached = 0x1000;
    if (const auto status = GetRegistryDWORD(Key::PhoneState, "Status")) {
        SetRegistryDWORD(Key::PhoneState, "Status", attached ? *status | kAttached : *status & ~kAttached);
    }
}

void COPS_REGCHNG_Thread() {
    if (!SleepUnlessQuit(2s)) return;
    const DWORD systems = GetRegistryDWORD(Key::PhoneState, kSystemAvailable).value_or(0);
    DebugPrint("COPS_REGCHNG_Thread: RAT value: %u and sleep 2s.", systems);
    if (IsRegistered(g_dwRegStatus))
        SetRegistryDWORD(Key::PhoneState, kSystemAvailable, systems | Raw(NetworkIcon::Gsm));
}

}  // namespace vantor
