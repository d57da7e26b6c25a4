#include "radio/power/fast_dormancy.h"

#include "core/critical_error.h"
#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "platform/registry.h"
#include "radio/init_strings.h"
#include "services/network/serving_network.h"

namespace vantor {
namespace {

enum FastDormancyRule : DWORD { kNever, kEverywhere, kOnListedNetworks };

constexpr std::string_view kActiveSyncKey = R"(HKEY_LOCAL_MACHINE\System\State\ActiveSync)";
constexpr Milliseconds kTimeout = 10s;

std::atomic<bool> g_fFastDormancyActive = false;
const StartsAfresh kFreshStart(g_fFastDormancyActive);

// Modems differ in which of the two spellings they know.
void QueueFastDormancy(bool on, std::string_view caller, std::string_view purpose = {}) {
    for (const char mark : {'@', '+'}) {
        const std::string command = Format("AT%cZYTPDPFD=%u", mark, on);
        if (QueueCmdIgnoreRsp({.text = command + "\r", .api = Api::Urgent, .timeout = kTimeout})) continue;
        DebugPrint("%s: <FastDormancy>fail to Queue %s%s.", caller, command, purpose);
    }
}

bool SupportFastDormancy() {
    constexpr std::size_t kMaxListSize = 260 * sizeof(WCHAR);
    const auto value = platform::registry::Query(Key::Driver, "PLMNForFD");
    const Bytes list = value ? platform::registry::StoredBytes(*value) : Bytes();
    if (list.size() > kMaxListSize) return false;

    ByteReader entries(list);
    for (std::u16string entry; entries.ReadTerminated(entry) && !entry.empty();) {
        const std::string digits = WideToNarrowCopy(entry);
        DWORD network = 0;
        if (digits.find_first_not_of(kDecimalDigits) != digits.npos || !Cursor(digits).ReadDecimal(network)) break;
        DebugPrint("SupportFastDormancy: Network In List Found: %d , Current Network: %d.", network,
                   g_dwServingNumeric);
        if (network == g_dwServingNumeric) return true;
        DebugPrint("SupportFastDormancy: Network ID mismatched.");
    }
    return false;
}

void SyncStateChangeCallback() {
    const auto synchronising = GetRegistryDWORD(kActiveSyncKey, "Synchronizing");
    if (!synchronising) return DebugPrint("[RILDrv]: RegistryNotifyCallback()-get Registry fail!");
    if (!g_fFastDormancyActive) return;
    if (*synchronising > 1) return DebugPrint("[RILDrv]: Invalid Sync status!");
    QueueFastDormancy(*synchronising == 0, "DisableRilNotification");
}

}  // namespace

void StartFastDormancy() {
    if (g_dwFastDormancy != kEverywhere && !(g_dwFastDormancy == kOnListedNetworks && SupportFastDormancy())) return;
    g_fFastDormancyActive = true;
    QueueFastDormancy(true, "DisableRilNotification");
}

void StopFastDormancy() {
    if (g_dwFastDormancy == kNever) return;
    g_fFastDormancyActive = false;
    QueueFastDormancy(false, "EnableRilNotification", " to disable FD");
}

void WatchSynchronisation() {
    const auto callback = std::make_shared<platform::registry::ValueCallback>(
        kActiveSyncKey, "Synchronizing", [] { SurviveOutOfMemory("rilhand", SyncStateChangeCallback); });
    if (!*callback) DebugPrint("RIL_Init: [RILDrv]: RegistryNotifyCallback()-hRes fail");
    KeepUntilUnload(callback);
}

}  // namespace vantor
