// Touch tones. What they spell is often a PIN, so no log shows them.
#pragma once

#include "core/command.h"
#include "core/util/buffers.h"

namespace vantor {

HRESULT RILDrv_SendDTMF(CRilInstanceHandle& instance, InputView input);

// The number of coming requests whose tones have been played already, as continuous ones.
extern std::atomic<DWORD> g_dwDtmfSkipCount;

// A send rule: notes the start and the stop of a continuous tone.
void TrackDtmfTone(const CCommand& command);

// Stops a continuous tone that is still playing.
void EndDtmfBeforeDial();

}  // namespace vantor
