// The strength of the signal, asked for and reported.
#pragma once

#include "radio/reports.h"
#include "vantor/equipment.h"

namespace vantor {

HRESULT RILDrv_GetSignalQuality(CRilInstanceHandle& instance);
HRESULT ParseGetSignalQuality(Cursor reply, Blob& result);

// The modem reports either the values of +CSQ, or a level from 0 to 4.
bool ParseSignalQualityReport(CResponse& report, Cursor& line);
bool ParseSignalLevelNotification(CResponse& report, Cursor& line);

// The rssi that the last level stands for.
extern std::atomic<DWORD> g_dwLastRssi;

// For a restarted modem. If the first level that it reports within the window is 0, the clients are not told.
void ForgetSignalQuality();
void OpenRestartSignalWindow();

// A routing rule: the phone's display forgets the signal whenever the registration changes.
void RepeatSignalAfterRegistration(const CResponse& report);

}  // namespace vantor
