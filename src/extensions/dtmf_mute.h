// With EnableMuteWhileDTMF, the microphone is off while touch tones play, so that their echo does not reach the far
// end. Without it, these functions do nothing.
#pragma once

namespace vantor {

void StartDtmfUnmuteMonitor();

// Before tones are queued. An unmute that is pending is called off.
void BeginDtmfMute();
// After they have been queued, or a continuous tone was stopped: the microphone is back 2 s after the last such call.
void EndDtmfMute();

}  // namespace vantor
