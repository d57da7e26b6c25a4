#include "services/sim/subscriber.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "radio/time/countries.h"
#include "services/network/operator_table.h"
#include "services/sim/home_network.h"
#include "vantor/security.h"

namespace vantor {

Guarded<std::string> g_szIMSIPrefix;
std::atomic<bool> g_fSimNotChanged = false;
std::atomic<bool> g_f45404Workaround = false;

namespace {

constexpr std::size_t kPrefixLength = 7;
constexpr std::size_t kMaxIdentityLength = 31;
constexpr std::size_t kStoredImsiCapacity = 256;

bool g_fSimChangeChecked = false;  // the command thread's
const StartsAfresh kFreshStart(g_szIMSIPrefix, g_fSimNotChanged, g_f45404Workaround, g_fSimChangeChecked);

bool ReadIdentity(Cursor reply, std::string_view& identity) {
    reply.SkipOptionalCrLf();
    return reply.ReadUntilChar('\r', identity) && reply.MatchCrLf();
}

HRESULT ParseIMSIResponse(Cursor reply, Blob& result) {
    std::string_view identity;
    if (!ReadIdentity(reply, identity)) return E_FAIL;
    UserIdentityRecord record;
    SafeCopyA(record.imsi, identity);
    result = Blob::Of(record);
    return S_OK;
}

void CheckForSimChange(std::string_view prefix) {
    if (std::exchange(g_fSimChangeChecked, true)) return;
    const std::u16string current = AnsiToWide(prefix);
    if (const auto stored = GetRegistryString(Key::Driver, "StoredIMSI", kStoredImsiCapacity)) {
        g_fSimNotChanged = *stored == current;
        SetRegistryDWORD(Key::Driver, "SIMChanged", !g_fSimNotChanged);
    }
    if (!g_fSimNotChanged) SetRegistryString(Key::Driver, "StoredIMSI", current);
}

}  // namespace

bool ImsiStartsWith(std::string_view digits) {
    return g_szIMSIPrefix.Lock()->starts_with(digits);
}

HRESULT RILDrv_GetUserIdentity(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(
        instance,
        {.text = "AT+CIMI\r", .api = Api::GetUserIdentity, .options = CmdOpt::Unlogged, .parser = ParseIMSIResponse});
}

// A SIM that has just been unlocked may be busy for a while.
void QueueIdentityQuery() {
    QueueCmdIgnoreRsp({.text = "AT+CIMI\r",
                       .api = Api::GetUserIdentity,
                       .options = CmdOpt::Unlogged,
                       .resendCount = 5,
                       .retries = 5,
                       .retryDelay = 3s});
}

void LearnSubscriberIdentity(const CCommand& command, const CResponse& response) {
    if (command.api != Api::GetUserIdentity || !command.Has(CmdOpt::Internal) || !response.IsOk()) return;
    std::string_view identity;
    if (!ReadIdentity(Cursor(response.text), identity)) return;
    identity = identity.substr(0, kMaxIdentityLength);

    ParseGetUserIdentity(identity);
    if (g_switches.HKSIMWorkaround && identity.starts_with("45404800")) g_f45404Workaround = true;
    const std::string_view prefix = identity.substr(0, kPrefixLength);
    g_szIMSIPrefix.Store(std::string(prefix));
    CheckForSimChange(prefix);
    CheckPLMNInTable(identity);
    CheckNationalCode(identity);
}

}  // namespace vantor
