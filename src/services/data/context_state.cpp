#include "services/data/context_state.h"

#include "core/driver.h"
#include "core/handler.h"
#include "core/routing.h"
#include "core/util/fresh_start.h"
#include "radio/init_strings.h"
#include "radio/phone_info.h"
#include "radio/registration.h"
#include "services/calls/call_list.h"
#include "services/data/context_limit.h"
#include "services/network/serving_network.h"
#include "vantor/packet_data.h"

namespace vantor {

std::atomic<DWORD> g_dwActivePDPMask = 0;
std::atomic<bool> g_fTest8Workaround = false;

namespace {

constexpr DWORD kFirstContext = 1;
constexpr DWORD kCircuitDataContext = 9;  // the modem reports a data call as this context
constexpr Milliseconds kLongestDeactivation = 59s;

enum class State { Idle, Active, Deactivating };

struct Context {
    State state = State::Idle;
    DWORD lastCommandTick = 0;
};

Guarded<std::array<Context, kLastTrackedContext + 1>> g_dwPDPContextState;
const StartsAfresh kFreshStart(g_dwActivePDPMask, g_fTest8Workaround, g_dwPDPContextState);

Context LoadContext(DWORD contextId) {
    return contextId <= kLastTrackedContext ? g_dwPDPContextState.Load()[contextId] : Context{};
}

State ExchangeState(DWORD contextId, State state) {
    return std::exchange((*g_dwPDPContextState.Lock())[contextId].state, state);
}

void PublishContextState(const ContextStateRecord& context) {
    constexpr DWORD kBitsInMask = 32;
    BroadcastNotification(Notify::ContextState, context);
    if (context.contextId >= kFirstContext && context.contextId <= kBitsInMask) {
        const DWORD bit = 1U << (context.contextId - 1);
        g_dwActivePDPMask = context.activated ? g_dwActivePDPMask | bit : g_dwActivePDPMask & ~bit;
    }
    SetPhoneInfo(PhoneInfo::PCDStatus, g_dwActivePDPMask);
}

// The shell drops its packet icon only when it hears of the circuit registration again.
void RefreshNetworkIcon() {
    const RegStatus status = g_dwRegStatus;
    if (!IsOneOf(g_dwSysIcon.load(), SystemType::Gsm, SystemType::Gprs) || !IsRegistered(status)) return;
    BroadcastNotification(Notify::RegistrationStatus, status);
    if (status == RegStatus::Home) {
        DebugPrint("ParseNotification: CREG-HOME for G_IMSI ICON workaround.");
    } else {
        DebugPrint("ParseNotification: CREG-ROAMING for G_IMSI ICON workaround.");
    }
}

// Clients are not told that the packet service is lost while they still have contexts.
void AnnounceLostPacketService() {
    const RegStatus status = g_dwGPRSRegStatus;
    if (IsRegistered(status)) return;
    if (g_fNoGPRSAutoAttach && g_fCgregHeldBack.exchange(false)) {
        BroadcastNotification(Notify::GprsRegistrationStatus, RegStatus::Unregistered);
        RefreshNetworkIcon();
    }
    BroadcastNotification(Notify::GprsRegistrationStatus, status);
}

// A confirmation that comes after its command has timed out must not complete another command.
bool AwaitsOtherReply(const SentCommand& awaited, DWORD contextId) {
    return !(awaited.Has(CmdOpt::PacketContext) && awaited.context == contextId);
}

void OnActivated(CResponse& report, DWORD contextId) {
    report.suppressed = true;
    if (contextId > kLastTrackedContext) return;
    ExchangeState(contextId, State::Active);
    CountActivation(contextId);
}

void OnDeactivated(CResponse& report, DWORD contextId) {
    report.SetReport(Notify::Disconnect, DisconnectReason::Remote);
    if (contextId > kLastTrackedContext) return;
    const bool wasAskedFor = ExchangeState(contextId, State::Idle) == State::Deactivating;
    CountDeactivation(contextId);
    if (ActiveContextCount() == 0) AnnounceLostPacketService();
    // Once nothing awaits a reply, a late confirmation is told as the end of the connection.
    const auto awaited = Driver().replySlot.Awaited();
    if (!wasAskedFor || !awaited) return;
    report.code = Raw(Notify::ContextDeactivated);
    report.unsolicited = report.suppressed = AwaitsOtherReply(*awaited, contextId);
}

}  // namespace

bool IsContextActive(DWORD contextId) {
    return LoadContext(contextId).state == State::Active;
}

void ClearContextStates() {
    g_dwPDPContextState.Store({});
    g_dwActivePDPMask = 0;
    SetPhoneInfo(PhoneInfo::PCDStatus, 0);
    ClearContextCount();
}

// +PCD: <cid>,<state>
bool ParseContextReport(CResponse& report, Cursor& line) {
    ContextStateRecord context;
    if (!line.ReadDecimal(context.contextId) || !line.MatchComma() || !line.ReadDecimal(context.activated) ||
        !line.LooksAt(kCrLf)) {
        return false;
    }
    PublishContextState(context);
    if (context.activated) {
        OnActivated(report, context.contextId);
    } else {
        OnDeactivated(report, context.contextId);
    }
    if (context.contextId == kCircuitDataContext) {
        QueueCmdIgnoreRsp({.text = "AT+CLCC\r", .api = Api::GetCallList, .parser = ParseGetCallList});
    }
    return true;
}

bool ParseFirstContextActivated(CResponse& report, Cursor& line) {
    if (!line.LooksAt(kCrLf)) return false;
    ExchangeState(kFirstContext, State::Active);
    report.suppressed = true;
    return true;
}

bool ParseFirstContextDeactivated(CResponse& report, Cursor& line) {
    if (!line.LooksAt(kCrLf)) return false;
    report.SetReport(Notify::Disconnect, DisconnectReason::Remote);
    report.suppressed = ExchangeState(kFirstContext, State::Idle) == State::Deactivating;
    return true;
}

// +CGEV: NW DETACH, or NW DEACT <type>,<address>[,<cid>]. What the phone did itself is no news.
bool ParsePacketDomainEvent(CResponse& report, Cursor& line) {
    using Record = PacketDomainEventRecord;
    if (line.MatchPrefix("NW DETACH")) {
        report.SetReport(Notify::PacketDomainEvent, Record{.kind = Record::Kind::NetworkDetached});
    } else if (line.MatchPrefix("NW DEACT")) {
        Record event{.kind = Record::Kind::NetworkDeactivated, .contextId = Record::kUnknownContext};
        if (line.FindAndSkip(",") && line.FindAndSkip(",")) std::ignore = line.ReadDecimal(event.contextId);
        line.SkipToLineEnd();
        report.SetReport(Notify::PacketDomainEvent, event);
    } else {
        report.SkipLines(1, line);
    }
    return true;
}

void MarkContextDeactivation(const CCommand& command) {
    if (!command.Has(CmdOpt::PacketContext) || command.context > kLastTrackedContext) return;
    const auto contexts = g_dwPDPContextState.Lock();
    Context& context = (*contexts)[command.context];
    context.lastCommandTick = TickCount();
    if (context.state == State::Active) context.state = State::Deactivating;
}

bool AwaitContextDeactivation(const SentCommand& command, CResponse& reply) {
    if (!command.Has(CmdOpt::PacketContext)) return true;
    if (reply.Is(Notify::ContextDeactivated)) {
        reply.SetResult(Result::Ok);
        BroadcastRemoteDisconnect();
        return true;
    }
    const Context context = LoadContext(command.context);
    return context.state != State::Deactivating || ElapsedSince(context.lastCommandTick) >= kLongestDeactivation;
}

}  // namespace vantor
