#include "services/sim/home_network.h"

#include "core/util/cursor.h"
#include "core/util/debug_log.h"
#include "core/util/fresh_start.h"
#include "core/util/settings.h"
#include "services/sim/owner_number.h"

namespace vantor {

Guarded<std::string> g_szIMSIFirstSix;
std::atomic<DWORD> g_dwImsiPlmnCode = 0;
std::atomic<DWORD> g_dwTestSimPlmnCode = 0;
const StartsAfresh kFreshStart(g_szIMSIFirstSix, g_dwImsiPlmnCode, g_dwTestSimPlmnCode);

namespace {

constexpr std::string_view kPhoneKey = R"(HKEY_LOCAL_MACHINE\SOFTWARE\ZYT\PHONE)";
constexpr DWORD kPrivateTestNetworkCode = 99999;
constexpr std::size_t kMaxIdentityLength = 255;

}  // namespace

void ParseGetUserIdentity(std::string_view identity) {
    if (identity.size() > kMaxIdentityLength) {
        g_dwTestSimPlmnCode = 0;
        return;
    }
    g_szIMSIFirstSix.Store(std::string(identity.substr(0, 6)));
    DWORD code = 0;
    std::ignore = Cursor(identity.substr(0, 5)).ReadDecimal(code);  // 0 without a digit
    g_dwTestSimPlmnCode = g_dwImsiPlmnCode = code;

    if (IsOneOf(code, kTestNetworkCode, kPrivateTestNetworkCode)) {
        SetRegistryDWORD(kPhoneKey, "QueryVideoCFAsInit", 0);
        DebugPrint("ParseGetUserIdentity: Disable QueryVideoCFAsInit for Ambrel test SIM.");
    }
    SetRegistryDWORD(Key::Driver, "IsTestSIM", code == kTestNetworkCode);
    if (code != kTestNetworkCode) return;
    SetRegistryDWORD(Key::Driver, "NIEnable", 1);
    SetRegistryDWORD(Key::Driver, "DisableNewNITZ", 1);
    StartOwnerNumberThread();
}

}  // namespace vantor
