#include "services/calls/call_type.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "platform/library.h"
#include "services/calls/call_list.h"

namespace vantor {
namespace {

struct PlugIn {
    platform::Library library;
    std::function<RemoteCallTypeExport> query;
};

// Shared, so that a query that is under way keeps the library loaded.
Guarded<std::shared_ptr<const PlugIn>> g_plugIn;

struct PendingCallType {
    bool valid = false;
    CallType callType{};
    std::optional<DWORD> callId;
    bool queryPending = false;  // a ring waits for its type
    bool deferredRing = false;  // it has got it, and is to be sent
};

// A call that is known by its number until the modem gives it an id.
struct ExpectedCall {
    std::optional<CallType> Claim(const AddressRecord& address) {
        if (!valid || FieldText(address.address) != number) return std::nullopt;
        valid = false;
        return callType;
    }

    bool valid = false;
    CallType callType{};
    std::u16string number;
};

struct CallTypes {
    PendingCallType pending;
    ExpectedCall pendingDial;
    ExpectedCall pendingWaitingCall;
    std::array<std::optional<CallType>, CallTable::kSlots> cache;
};

// Never held while the plug-in runs, nor together with the call table.
Guarded<CallTypes> g_callTypes;
const StartsAfresh kFreshStart(g_callTypes);

CallType QueryRemoteCallType(const RemotePartyRecord& party) {
    constexpr DWORD kHighestType = 6;
    const auto plugIn = g_plugIn.Load();
    const DWORD type = plugIn ? plugIn->query(&party) : 0;
    return type <= kHighestType ? static_cast<CallType>(type) : CallType::Unknown;
}

bool HasProgress(const CallInfoRecord& call, CallProgress progress) {
    return (call.params & CallInfoRecord::kProgressStatus) && call.status == AsStatus(progress);
}

bool IsDialling(const CallInfoRecord& call) {
    return HasProgress(call, CallProgress::Outgoing) ||
           ((call.params & CallInfoRecord::kStatus) && call.status == CallStatus::Dialling);
}

struct TypedCall {
    DWORD callId;
    CallType callType;
};

// The first call that progress reports show as new and whose type is known.
std::optional<TypedCall> FindCallWithCachedType() {
    const auto cache = g_callTypes.Lock()->cache;
    const auto table = g_callTable.Lock();
    for (DWORD callId = 0; callId < CallTable::kSlots; ++callId) {
        const auto& call = table->calls.at(callId);
        const bool isNew =
            call && (HasProgress(*call, CallProgress::Incoming) || HasProgress(*call, CallProgress::Unknown));
        if (const auto type = cache.at(callId); type && isNew) return TypedCall{callId, *type};
    }
    return std::nullopt;
}

std::optional<CallType> CachedTypeOf(const CallInfoRecord& call) {
    const auto types = g_callTypes.Lock();
    if (IsDialling(call)) {  // the id may have been another call's
        types->cache.at(call.callId).reset();
        types->pendingDial.valid = true;
    }
    return types->cache.at(call.callId);
}

// Nothing means that the plug-in has to be asked.
std::optional<CallType> ExpectedTypeOf(const CallInfoRecord& call) {
    const auto types = g_callTypes.Lock();
    if (const auto dialled = types->pendingDial.Claim(call.address)) return dialled;
    if (!types->pendingWaitingCall.valid) return std::nullopt;
    return types->pendingWaitingCall.Claim(call.address).value_or(CallType::Unknown);
}

void AnswerPendingQuery(PendingCallType& pending, CallType type, std::optional<DWORD> callId) {
    if (pending.queryPending) pending = {.valid = true, .callType = type, .callId = callId, .deferredRing = true};
}

}  // namespace

void LoadCallTypePlugIn() {
    constexpr std::string_view kKey = R"(HKEY_LOCAL_MACHINE\Comm\Cellular\RIL\RemoteCalltype)";
    constexpr std::size_t kCapacity = 128;
    const auto path = GetRegistryString(kKey, "CalltypeDLL", kCapacity);
    const auto name = GetRegistryString(kKey, "CalltypeFunction", kCapacity);
    const auto library = path && name ? platform::Library::Load(WideToAnsi(*path)) : std::nullopt;
    if (!library) return;
    if (auto query = library->Find<RemoteCallTypeExport>(WideToAnsi(*name))) {
        g_plugIn.Store(std::make_shared<PlugIn>(PlugIn{*library, std::move(query)}));
    }
}

void ReleaseCallTypePlugIn() {
    g_plugIn.Store(nullptr);
}

bool IsCallTypePlugInEnabled() {
    return *g_plugIn.Lock() != nullptr;
}

void StorePendingDial(CallType type, std::string_view number) {
    if (!IsCallTypePlugInEnabled()) return;
    if (number.starts_with('+')) number.remove_prefix(1);
    g_callTypes.Lock()->pendingDial = {true, type, AnsiToWide(number)};
}

void CacheCallType(CallInfoRecord& call) {
    if (!IsCallTypePlugInEnabled() || call.callId >= CallTable::kSlots) return;
    if (const auto cached = CachedTypeOf(call)) {
        call.callType = *cached;
        return;
    }

    auto type = ExpectedTypeOf(call);
    if (!type) {
        type = QueryRemoteCallType({.params = RemotePartyRecord::kAddress | RemotePartyRecord::kValidity,
                                    .address = call.address,
                                    .validity = NumberValidity::Valid});
    }
    if (*type != CallType::Unknown) call.callType = *type;

    const auto types = g_callTypes.Lock();
    types->cache.at(call.callId) = call.callType;
    AnswerPendingQuery(types->pending, call.callType, call.callId);
}

void ForgetUnlistedCallTypes(std::span<const bool> listed) {
    const auto types = g_callTypes.Lock();
    PendingCallType& pending = types->pending;
    for (DWORD callId = 0; callId < listed.size(); ++callId) {
        if (listed[callId]) continue;
        types->cache.at(callId).reset();
        if (pending.callId == callId) pending = {.queryPending = pending.queryPending};
    }
}

std::optional<CallType> GetCurrentCallType() {
    const auto known = FindCallWithCachedType();
    const auto types = g_callTypes.Lock();
    PendingCallType& pending = types->pending;
    if (!pending.valid && known) pending = {.valid = true, .callType = known->callType, .callId = known->callId};
    if (pending.valid) return pending.callType;
    pending.queryPending = true;
    return std::nullopt;
}

void ResolveRingByCaller(const RemotePartyRecord& caller) {
    if (!g_callTypes.Lock()->pending.queryPending) return;
    const CallType type = QueryRemoteCallType(caller);
    AnswerPendingQuery(g_callTypes.Lock()->pending, type, std::nullopt);
}

void SendDeferredRing() {
    RingInfoRecord ring;
    {
        const auto types = g_callTypes.Lock();
        if (!std::exchange(types->pending.deferredRing, false)) return;
        ring.callType = types->pending.callType;
    }
    BroadcastNotification(Notify::Ring, ring);
}

void ResolveWaitingCallType(CallWaitingInfoRecord& call) {
    if (!IsCallTypePlugInEnabled()) return;
    if (const auto known = FindCallWithCachedType()) {
        call.callType = known->callType;
        return;
    }
    if (const CallType type = QueryRemoteCallType(call.caller); type != CallType::Unknown) call.callType = type;
    g_callTypes.Lock()->pendingWaitingCall = {true, call.callType, call.caller.address.address};
}

std::optional<CallType> TakePendingCallType() {
    const PendingCallType pending = std::exchange(g_callTypes.Lock()->pending, {});
    return pending.valid ? std::optional{pending.callType} : std::nullopt;
}

// A ring that still waits for its type goes too, or the next call of any kind would set it off.
void ClearPendingCallType() {
    g_callTypes.Lock()->pending = {};
}

}  // namespace vantor
