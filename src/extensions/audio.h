// Gain and muting of a call. The wave driver applies both; the modem hears little of them.
#pragma once

#include "core/instance.h"
#include "core/response.h"
#include "vantor/audio.h"

namespace vantor {

HRESULT RILDrv_GetAudioGain(CRilInstanceHandle& instance);
HRESULT RILDrv_SetAudioGain(CRilInstanceHandle& instance, const GainRecord& gain);
HRESULT RILDrv_SetAudioDevices(CRilInstanceHandle& instance, const AudioDeviceRecord& devices);
HRESULT RILDrv_GetAudioMuting(CRilInstanceHandle& instance);
HRESULT RILDrv_SetAudioMuting(CRilInstanceHandle& instance, DWORD mute);

// Ioctl::SetAudioPath. Clients expect FALSE from it, also when it works.
bool SetAudioPathIoctl(CRilInstanceHandle& instance, InputView input, OutputView& output);

// The speaker's volume, from 0 to 250.
DWORD CachedSpeakerVolume();
// What the modem starts with when its radio is switched on.
void ResetCachedVolumes();

bool IsMutedByUser();
bool SetWaveMute(bool on);

// A result rule and a follow-up.
void UnmuteAfterFailedAnswer(const CCommand& command, const CResponse& response);
void PublishMuteState(const CCommand& command, const CResponse& response);

}  // namespace vantor
