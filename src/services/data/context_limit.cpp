#include "services/data/context_limit.h"

#include <bitset>

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "services/data/context_state.h"

namespace vantor {
namespace {

constexpr Milliseconds kTimeToSettle = 3s;
constexpr Milliseconds kTimeToDeactivate = 60s;

struct Limit {
    [[nodiscard]] DWORD ActiveCount() const { return static_cast<DWORD>(active.count()); }
    [[nodiscard]] bool IsExceeded() const { return ActiveCount() > pending; }

    std::bitset<kLastTrackedContext + 1> active;
    // By context id, and only with DeactPDPwithOrder: 0 when idle, 1 for the latest activated, more for older ones.
    std::array<DWORD, kLastTrackedContext + 1> order{};
    DWORD pending = 0;     // the limit that PDPTimeout is working towards
    bool running = false;  // PDPTimeout is
    bool waiting = false;  // and still leaves it to the clients
    bool lowered = false;  // the limit fell further after that
};

// The events are set under its lock.
Guarded<Limit> g_limit;
const Event g_countFell;
const Event g_limitRaised;
const Event g_deactivated;
const StartsAfresh kFreshStart(g_limit, g_countFell, g_limitRaised, g_deactivated);

bool IsOrdered(DWORD contextId) {
    return g_switches.DeactPDPwithOrder && contextId != 0;
}

// Other programs name the context that they would least like to lose.
std::optional<DWORD> ContextInUse() {
    return GetRegistryDWORD(Key::Oem, "PDPInUse");
}

void LeaveOrder(Limit& limit, DWORD contextId) {
    const DWORD place = std::exchange(limit.order[contextId], 0);
    for (DWORD& other : limit.order) {
        if (place != 0 && other > place) --other;
    }
    const auto inUse = ContextInUse();
    if (!inUse) DebugPrint("ParseNotification: fail to Get registry PDPInUse.");
    if (inUse == contextId) SetRegistryDWORD(Key::Oem, "PDPInUse", 0);
}

// Takes the latest contexts first, but spares the one in use.
class VictimChoice {
public:
    std::optional<DWORD> Next() {
        const auto inUse = ContextInUse();
        if (!inUse) DebugPrint("PDPTimeout: fail to Get registry PDPInUse.");
        m_inUse = inUse.value_or(m_inUse);

        const auto order = g_limit.Load().order;
        if (m_inUse < order.size() && order[m_inUse] == kLatest) m_place = kLatest + 1;
        DebugPrint("PDPTimeout: dwPDPInUse=%d,dwDeactOrder=%d.", m_inUse, m_place);
        const auto found = std::ranges::find(order, m_place);
        return found == order.end() ? std::nullopt : std::optional{static_cast<DWORD>(found - order.begin())};
    }

private:
    static constexpr DWORD kLatest = 1;

    DWORD m_inUse = 0;
    DWORD m_place = kLatest;
};

void DeactivateSurplus() {
    VictimChoice choice;
    while (g_limit.Load().IsExceeded() && !IsQuitSignalled()) {
        const auto contextId = choice.Next();
        if (!contextId) {
            DebugPrint("PDPTimeout: No actPDP is matched and break.");
            return;
        }
        DebugPrint("PDPTimeout: Deacting PDP%d.", *contextId);
        g_deactivated.Reset();
        if (!QueueCmdIgnoreRsp({.text = Format("AT+cgact=0,%u\r", *contextId),
                                .options = CmdOpt::PacketContext,
                                .timeout = g_dwTimeoutAPIDefault,
                                .context = *contextId},
                               kForever)) {
            DebugPrint("PDPTimeout: Fail to queue deact PDP cmd.");
        }
        std::ignore = WaitUnlessQuit(g_deactivated, kTimeToDeactivate);
    }
}

void AwaitOrEnforceLimit() {
    enum Outcome : std::size_t { Quit, CountFell, LimitRaised, TimedOut };
    const Milliseconds patience{g_switches.DeactPDPTimeout.load()};
    const std::size_t outcome =
        platform::WaitAny({QuitEvent(), g_countFell, g_limitRaised}, patience).value_or(TimedOut);
    g_limit.Lock()->waiting = false;

    const Limit limit = g_limit.Load();
    switch (outcome) {
        case CountFell:
            DebugPrint("PDPTimeout: case 1 happen.(new,act=%d,%d).", limit.pending, limit.ActiveCount());
            SleepUnlessQuit(kTimeToSettle);
            break;
        case LimitRaised:
            DebugPrint("PDPTimeout: case 2 happen.(new,act=%d,%d).", limit.pending, limit.ActiveCount());
            break;
        case TimedOut:
            DebugPrint("PDPTimeout: case 3 time is out!(new,act=%d,%d).", limit.pending, limit.ActiveCount());
            if (!g_switches.DeactPDPwithOrder) break;
            DeactivateSurplus();
            SleepUnlessQuit(kTimeToSettle);
            break;
        default: DebugPrint("PDPTimeout: WaitForMultipleObjects error.");
    }
}

void PublishLimit(DWORD count) {
    SetRegistryDWORD(Key::Cellular, "NetworkContexts", count);
}

void BeginWaiting(Limit& limit) {
    g_countFell.Reset();
    g_limitRaised.Reset();
    limit.waiting = true;
}

// False when the limit fell while the thread was winding up, which takes another round.
bool FinishRound() {
    const auto limit = g_limit.Lock();
    if (std::exchange(limit->lowered, false) && limit->IsExceeded() && !IsQuitSignalled()) {
        BeginWaiting(*limit);
        return false;
    }
    PublishLimit(limit->pending);
    limit->running = false;
    return true;
}

void PDPTimeout() {
    platform::DateTime now = platform::LocalTime();
    DebugPrint("PDPTimeout: MPDP: %d:%d:%d.", now.hour, now.minute, now.second);
    do {
        AwaitOrEnforceLimit();
    } while (!FinishRound());
    now = platform::LocalTime();
    DebugPrint("PDPTimeout: MPDP:%d:%d:%d: -PDPTimeout.", now.hour, now.minute, now.second);
}

}  // namespace

DWORD ActiveContextCount() {
    return g_limit.Lock()->ActiveCount();
}

void CountActivation(DWORD contextId) {
    const auto limit = g_limit.Lock();
    if (limit->active.test(contextId)) return;
    limit->active.set(contextId);
    if (!IsOrdered(contextId)) return;
    for (DWORD& place : limit->order) {
        if (place != 0) ++place;
    }
    limit->order[contextId] = 1;
}

void CountDeactivation(DWORD contextId) {
    const auto limit = g_limit.Lock();
    if (!limit->active.test(contextId)) return;
    limit->active.reset(contextId);
    if (IsOrdered(contextId)) LeaveOrder(*limit, contextId);

    if (!limit->waiting) {
        g_deactivated.Set();
    } else if (!limit->IsExceeded()) {
        limit->waiting = false;
        g_countFell.Set();
    }
}

void ClearContextCount() {
    const auto limit = g_limit.Lock();
    limit->active.reset();
    limit->order = {};
}

void ApplyContextLimit(DWORD current, DWORD desired) {
    const auto limit = g_limit.Lock();
    if (limit->waiting && desired >= limit->pending && desired >= limit->ActiveCount()) {
        limit->waiting = false;
        g_limitRaised.Set();
    }
    if (limit->running && !limit->waiting && desired < limit->pending) limit->lowered = true;
    // A thread that is under way must neither enforce nor publish a limit that no longer holds.
    limit->pending = desired;
    if (desired == current) return;

    if (desired > current || !limit->IsExceeded()) {
        PublishLimit(desired);
    } else if (!limit->running) {
        BeginWaiting(*limit);
        limit->running = limit->waiting = StartThread("PDPTimeout", PDPTimeout);
    }
}

}  // namespace vantor
