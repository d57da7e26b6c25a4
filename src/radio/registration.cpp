#include "radio/registration.h"

#include <set>

#include "core/util/debug_log.h"
#include "core/util/fresh_start.h"
#include "core/util/settings.h"
#include "core/util/value_map.h"

namespace vantor {

std::atomic<RegStatus> g_dwRegStatus = RegStatus::Unknown;
std::atomic<RegStatus> g_dwGPRSRegStatus = RegStatus::Unknown;
std::atomic<DWORD> g_dwCurrentLAC = 0;
std::atomic<DWORD> g_dwLastLAC = 0;
std::atomic<DWORD> g_dwLastCellId = 0;
std::atomic<bool> g_fHomeZone = true;
std::atomic<bool> g_fCgregHeldBack = false;
std::atomic<bool> g_bResponseCMEError = false;
Guarded<RegistrationPoll> g_RegPoll;

namespace {

constexpr std::string_view kNetworkAvailableEvent = "NetworkAcailable";

constexpr Mapping<DWORD, RegStatus> kStatuses[] = {
    {0, RegStatus::Unregistered}, {1, RegStatus::Home},    {2, RegStatus::Searching},
    {3, RegStatus::Denied},       {4, RegStatus::Unknown}, {5, RegStatus::Roaming},
};

struct RestartWindow {
    bool open = false;
    std::set<RegStatus> stillToHide;
};

Guarded<RestartWindow> g_restartWindow;
const StartsAfresh kFreshStart(g_dwRegStatus, g_dwGPRSRegStatus, g_dwCurrentLAC, g_dwLastLAC, g_dwLastCellId,
                               g_fHomeZone, g_fCgregHeldBack, g_bResponseCMEError, g_RegPoll, g_restartWindow);

}  // namespace

void MarkRegistrationPollPending() {
    const auto poll = g_RegPoll.Lock();
    poll->pending = true;
    poll->reportSeen = false;
}

RegStatus MapRegStatus(DWORD modemStatus) {
    return ToClient(kStatuses, modemStatus).value_or(RegStatus::Unknown);
}

bool IsPublishedAsRegistered() {
    return IsRegistered(static_cast<RegStatus>(GetRegistryDWORD(Key::PhoneInfo, "RegStatus").value_or(0)));
}

void OpenRestartWindow() {
    g_restartWindow.Store({true, {RegStatus::Unregistered, RegStatus::Searching, RegStatus::Denied}});
}

void CloseRestartWindow() {
    g_restartWindow.Store({});
}

bool IsRestartWindowOpen() {
    return g_restartWindow.Lock()->open;
}

bool RestartWindowHides(RegStatus status) {
    const auto window = g_restartWindow.Lock();
    if (!window->open) return false;
    window->open = window->stillToHide.erase(status) > 0;
    if (window->open) {
        DebugPrint("ParseRegistrationStatus: Restarting..Skip CREG:%u.", *ToModem(kStatuses, status));
    } else {
        DebugPrint("ParseRegistrationStatus: Restarting end.");
    }
    return window->open;
}

Event OpenNetworkAvailableEvent() {
    return Event::Named(kNetworkAvailableEvent, Event::AutoReset);
}

void SignalNetworkAvailable() {
    if (const auto event = Event::OpenExisting(kNetworkAvailableEvent)) event->Set();
}

}  // namespace vantor
