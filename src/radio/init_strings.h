// The lists of commands that set the modem up, built from a fixed text and the registry.
#pragma once

#include "core/util/basics.h"

namespace vantor {

enum class InitString {
    StartUp,   // when the driver starts, and after the modem has restarted
    Reinit,    // after the radio was switched on
    SimReady,  // this modem has no such list: asking for it is reported as an error
};

// Queues the list. The completion of its last piece completes the driver's initialisation.
bool SendComInitString(InitString which);

// The command that tells the modem the local time.
std::string SystemTimeCommand();

// Settings that the start-up string reads for the rest of the driver. The flags stay set once they have been.
extern std::atomic<bool> g_fRadioDeAttach;
extern std::atomic<bool> g_fKDNFeatures;
extern std::atomic<bool> g_fCauseNoCLIEM;
extern std::atomic<bool> g_fCustomerCallFeatures;
extern std::atomic<bool> g_fShowEmergencyMode;
extern std::atomic<bool> g_fNoGPRSAutoAttach;
extern std::atomic<DWORD> g_dwPreRoamNetworkEnable;
extern std::atomic<DWORD> g_dwPreRoamNetworkCount;
extern std::atomic<DWORD> g_NITZEnable;
extern std::atomic<DWORD> g_dwFastDormancy;

// Whether the last start-up string gave the modem a TLS host name for assisted GPS; if not, the home network names one.
extern std::atomic<bool> g_fAgpsTlsHostSet;
// Cleared by every start-up string: the modem has yet to be told the bearer for outgoing messages.
extern std::atomic<bool> g_fSmsServiceSetUp;

}  // namespace vantor
