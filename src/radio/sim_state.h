// What the driver knows about the SIM, and how it tells other programs and its clients.
#pragma once

#include "core/response.h"
#include "vantor/security.h"

namespace vantor {

// The registry's "PhoneStatus".
enum class PhoneStatus : DWORD { SimPresent = 1, NoSim = 2, RadioOff = 3 };
extern std::atomic<PhoneStatus> g_dwPhoneStatus;

// As the modem reports it, so other values can occur.
enum class SimCardType : DWORD { Sim = 1, Usim = 2, UsimWithSimServiceTable = 3 };
extern std::atomic<SimCardType> g_dwSimCardType;

// The setting as the SIM start-up last read it: 1 sends a USIM's phonebook files through the modem's own command.
extern std::atomic<DWORD> g_dwEnableTransferToPHSM;

extern std::atomic<LockedState> g_dwLastLockedState;

// Set until the SIM has answered for the first time, so that no client asks for the PIN before the shell is up.
extern std::atomic<bool> g_fSkipReadyNotices;

// Publish the phone status and queue Notify::SimStatus. A state or an error that says nothing about them is ignored.
void UpdateSIMState(LockedState state);
void UpdateSIMState(HRESULT error);

// A follow-up: any request may be the one that finds the SIM missing or faulty.
void ReportSimError(const CResponse& response);

// A result rule: the radio is on even though the modem complains about the SIM.
void ExcuseSimErrorAtRadioSwitch(const CCommand& command, CResponse& response);

}  // namespace vantor
