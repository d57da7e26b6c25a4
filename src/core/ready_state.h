// How far the modem has come: initialised or not, radio on or off, and the ready mask that clients are told.
#pragma once

#include "core/command.h"
#include "vantor/equipment.h"

namespace vantor {

// While it is set, only initialisation commands and those with CmdOpt::WhileRadioOff are sent.
extern std::atomic<bool> g_bRadioOff;

// Bits of namespace Ready. Writing it directly tells nobody.
extern std::atomic<DWORD> g_dwReadyStateMask;

// Set for good once the last piece of an initialisation string has completed.
extern std::atomic<bool> g_fInitCompletedOnce;

// The modem has accepted the command that routes new messages to the driver.
extern std::atomic<bool> g_fMessageRoutingAccepted;

// Adds the bits, or clears the mask for 0, and broadcasts it.
void SendReadyStateNotification(DWORD bits);
EquipmentStateRecord ReadyStateRecord(DWORD mask);

// The modem needs a moment after the SIM was unlocked; the first command after that waits for the rest of it.
void WaitOutUnlockPause();

enum class InitState { Pending, Done, Failed };
InitState CurrentInitState();

void UpdateInitStateForCmd(const CCommand& command, bool ok);
// Back to InitState::Pending and an empty ready mask.
void PrepareForReinit();

}  // namespace vantor
