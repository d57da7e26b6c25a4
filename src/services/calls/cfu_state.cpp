#include "services/calls/cfu_state.h"

#include "core/switches.h"
#include "core/util/fresh_start.h"
#include "core/util/settings.h"
#include "core/util/value_map.h"
#include "core/workers.h"

namespace vantor {

Guarded<CfuCopies> g_cfuCopies;
std::atomic<ForwardingLine> g_dwPreviousCFLine = ForwardingLine::Line1;
std::atomic<bool> g_fUseCFIS = false;
std::atomic<bool> g_fLine2CFISPresent = false;
std::atomic<bool> g_fLine2Available = false;
std::atomic<DWORD> g_dwDeferredCFUState = 0;
const StartsAfresh kFreshStart(g_cfuCopies, g_dwPreviousCFLine, g_fUseCFIS, g_fLine2CFISPresent, g_fLine2Available,
                               g_dwDeferredCFUState);

namespace {

constexpr std::string_view kUpdateEvent = "RIL_CFU_UPDATE_EVENT";
constexpr std::string_view kStateValue = "CFU_State";

constexpr BYTE kCfisActive = 0x1;
constexpr BYTE kCffBothActive = 0xAA;
constexpr BYTE kCffNoneActive = 0x55;
constexpr Mapping<BYTE, DWORD> kCffStates[] = {
    {kCffNoneActive, 0}, {0x5A, CfuState::Line1}, {0xA5, CfuState::Line2}, {kCffBothActive, CfuState::Both}};

void SetBits(BYTE& flags, BYTE mask, BYTE value) {
    flags = static_cast<BYTE>((flags & ~mask) | (value & mask));
}

DWORD OnAvailableLines(DWORD state) {
    return g_fLine2Available ? state : state & CfuState::Line1;
}

}  // namespace

CfuCopies CfuCopies::OfState(DWORD state) {
    CfuCopies copies;
    copies.SetCff(state, true);
    copies.SetCfis(state, true);
    return copies;
}

void CfuCopies::SetCff(DWORD lines, bool active) {
    const BYTE nibbles = active ? kCffBothActive : kCffNoneActive;
    if (lines & CfuState::Line1) SetBits(bCFFBackup, 0x0F, nibbles);
    if (lines & CfuState::Line2) SetBits(bCFFBackup, 0xF0, nibbles);
}

void CfuCopies::SetCfis(DWORD lines, bool active) {
    if (lines & CfuState::Line1) SetBits(bCFISBackup, kCfisActive, active);
    if (lines & CfuState::Line2) SetBits(bCFISLine2Backup, kCfisActive, active);
}

bool CfuCopies::HoldsKnownCff() const {
    return ToClient(kCffStates, bCFFBackup).has_value();
}

DWORD CfuCopies::StateByCff() const {
    return OnAvailableLines(ToClient(kCffStates, bCFFBackup).value_or(0));
}

DWORD CfuCopies::StateByCfis() const {
    return OnAvailableLines((bCFISBackup & kCfisActive ? CfuState::Line1 : 0) |
                            (bCFISLine2Backup & kCfisActive ? CfuState::Line2 : 0));
}

DWORD LinesOf(ForwardingLine line) {
    switch (line) {
        case ForwardingLine::Line1: return CfuState::Line1;
        case ForwardingLine::Line2: return CfuState::Line2;
        case ForwardingLine::Both: return CfuState::Both;
        default: return 0;
    }
}

void CreateCfuUpdateEvent() {
    KeepUntilUnload(Event::Named(kUpdateEvent, Event::AutoReset));
}

void SignalCfuUpdate() {
    if (const auto event = Event::OpenExisting(kUpdateEvent)) event->Set();
}

void PublishCfuState(DWORD state) {
    SetRegistryDWORD(Key::Driver, kStateValue, state);
    SignalCfuUpdate();
}

void PublishKnownCfuState(DWORD state) {
    if (g_switches.EnableQueryCFUStatus) g_dwDeferredCFUState = state;
    PublishCfuState(state);
}

void PublishWrittenCfuState(DWORD state) {
    if (g_switches.EnableQueryCFUStatus) {
        g_dwDeferredCFUState = state;
    } else {
        PublishCfuState(state);
    }
}

std::optional<DWORD> PublishedCfuState() {
    return GetRegistryDWORD(Key::Driver, kStateValue);
}

}  // namespace vantor
