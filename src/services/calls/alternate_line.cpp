#include "services/calls/alternate_line.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"

namespace vantor {

std::atomic<DWORD> g_dwCurrentAddressId = 0;

namespace {

constexpr DWORD kLineCount = 2;

std::atomic<bool> g_restoreLine = true;
const StartsAfresh kFreshStart(g_dwCurrentAddressId, g_restoreLine);

HRESULT ParseCurrentAddressId(Cursor reply, Blob& result) {
    DWORD line = 0;
    if (!reply.MatchLineStart("+ALS: ") || !reply.ReadDecimal(line) || !reply.MatchCrLf()) return E_FAIL;
    SetRegistryDWORD(Key::Driver, "CurrentAddressId", line);
    g_dwCurrentAddressId = line;
    result = Blob::Of(line);
    return S_OK;
}

CommandSpec LineQuery(std::optional<Milliseconds> timeout = std::nullopt) {
    return {.text = "AT+ALS?\r", .api = Api::GetCurrentAddressId, .timeout = timeout, .parser = ParseCurrentAddressId};
}

}  // namespace

HRESULT RILDrv_GetCurrentAddressId(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, LineQuery());
}

HRESULT RILDrv_SetCurrentAddressId(CRilInstanceHandle& instance, DWORD line) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    if (g_restoreLine.exchange(false)) {
        const auto stored = GetRegistryDWORD(Key::Driver, "CurrentAddressId");
        if (stored && *stored < kLineCount) line = *stored;
    }
    // The clients learn the line that calls and forwarding will use.
    const auto notification = CRilNotification::Of(Notify::CurrentLineChanged, line);
    const HRESULT requestId = QueueCmd(
        instance, {.text = Format("AT+ALS=%u\r", line), .api = Api::SetCurrentAddressId, .notification = notification});
    if (!Failed(requestId)) QueueCmdIgnoreRsp(LineQuery(g_dwTimeoutCmdNoOp));
    return requestId;
}

void ArmLineRestore() {
    g_restoreLine = true;
}

}  // namespace vantor
