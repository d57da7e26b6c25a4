// Whether and where the phone is registered. Reports change this on the response thread, and replies to queries on the
// command thread.
#pragma once

#include "core/util/basics.h"
#include "vantor/network.h"

namespace vantor {

extern std::atomic<RegStatus> g_dwRegStatus;
extern std::atomic<RegStatus> g_dwGPRSRegStatus;

// The location area that the SIM's operator names are looked up for.
extern std::atomic<DWORD> g_dwCurrentLAC;
extern std::atomic<DWORD> g_dwLastLAC;
extern std::atomic<DWORD> g_dwLastCellId;

// Clients are told the location only while this is set.
extern std::atomic<bool> g_fHomeZone;

// The loss of the packet service was kept from the clients because contexts were active.
extern std::atomic<bool> g_fCgregHeldBack;

// The operator query is answered "no network service" until the phone registers again.
extern std::atomic<bool> g_bResponseCMEError;

// Keeps the answer to a registration query from repeating a report that has overtaken it.
struct RegistrationPoll {
    bool pending = false;
    bool reportSeen = false;
    bool broadcastPending = false;
    RegStatus lastStatus = RegStatus::Unknown;
};
extern Guarded<RegistrationPoll> g_RegPoll;
void MarkRegistrationPollPending();

// From the <stat> of +CREG and +CGREG.
RegStatus MapRegStatus(DWORD modemStatus);

// By the registry's "RegStatus", which is what the statistics of failed and dropped calls go by.
bool IsPublishedAsRegistered();

// A restarted modem passes through "not registered" and "searching"; while the window is open, nobody is told.
void OpenRestartWindow();
void CloseRestartWindow();
[[nodiscard]] bool IsRestartWindowOpen();
// True for the first circuit report of each passing status. Any other report closes the window.
[[nodiscard]] bool RestartWindowHides(RegStatus status);

// The named event that tells of a registration. It is set only while somebody holds it.
Event OpenNetworkAvailableEvent();
void SignalNetworkAvailable();

}  // namespace vantor
