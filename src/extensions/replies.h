// The reply parsers of the plain sub-codes. include/vantor/extensions.h says what each result is.
#pragma once

#include "core/command.h"

namespace vantor {

// One number.
HRESULT ParseBandSetting(Cursor reply, Blob& result);
HRESULT ParseVKKSimExpired(Cursor reply, Blob& result);
HRESULT ParseISIMS(Cursor reply, Blob& result);
HRESULT ParseSDLOG(Cursor reply, Blob& result);
HRESULT ParseCPBC(Cursor reply, Blob& result);
HRESULT ParseUARTSwitch(Cursor reply, Blob& result);
HRESULT ParseHSDPA(Cursor reply, Blob& result);
HRESULT ParseTalkState(Cursor reply, Blob& result);
HRESULT ParseSimLockState(Cursor reply, Blob& result);
HRESULT ParseSimLockTime(Cursor reply, Blob& result);
HRESULT ParseSapGetCRStatus(Cursor reply, Blob& result);
HRESULT ParseDevSpecificADC(Cursor reply, Blob& result);

// Several.
HRESULT ParseGprsAutoAttach(Cursor reply, Blob& result);
HRESULT ParsePinCounters(Cursor reply, Blob& result);
HRESULT ParseA5X(Cursor reply, Blob& result);
HRESULT ParseQueryBandCap(Cursor reply, Blob& result);
HRESULT ParseQueryBandRange(Cursor reply, Blob& result);

// Texts and bytes.
HRESULT ParseDevSpecificText(Cursor reply, Blob& result);
HRESULT ParseStkGetEVL(Cursor reply, Blob& result);
HRESULT ParseStkGetIMG(Cursor reply, Blob& result);
HRESULT ParseGTKE(Cursor reply, Blob& result);
HRESULT ParseQueryEXTONE(Cursor reply, Blob& result);
HRESULT ParseAudioTuneRead(Cursor reply, Blob& result);

// For commands that are not sent: these answer from the driver's state.
HRESULT ReturnSapRadioReady(Cursor reply, Blob& result);
HRESULT ReturnCurrentNetworkType(Cursor reply, Blob& result);
HRESULT ReturnSimCardType(Cursor reply, Blob& result);
HRESULT ReturnAndClearDisconnectCause(Cursor reply, Blob& result);

}  // namespace vantor
