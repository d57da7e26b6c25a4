#include "extensions/audio.h"

#include "core/handler.h"
#include "core/shared_area.h"
#include "core/util/fresh_start.h"
#include "extensions/dtmf_mute.h"
#include "extensions/wave_device.h"
#include "platform/power.h"
#include "radio/restart.h"
#include "services/calls/incoming_call.h"

namespace vantor {
namespace {

constexpr std::string_view kPhoneVolume = R"(HKEY_CURRENT_USER\ControlPanel\PhoneVolume)";
constexpr std::string_view kUnmuteCommand = "AT+CMUT=0\r";

// The modem has the levels 0 to 5, which stand for the volumes 0, 50, ... 250.
constexpr DWORD kVolumePerLevel = 50;
constexpr DWORD kFallbackLevel = 3;

std::atomic<DWORD> g_uplinkGain = 0;
std::atomic<DWORD> g_downlinkGain = 0;
std::atomic<DWORD> g_mappedDownlinkVolume = 0;
std::atomic<DWORD> g_userMute = 0;
const StartsAfresh kFreshStart(g_uplinkGain, g_downlinkGain, g_mappedDownlinkVolume, g_userMute);

bool SendWaveMessage(WaveMessage message, DWORD value) {
    const auto wave = WaveDevice::Open();
    return wave && wave->Send(message, value);
}

bool SendWaveGainMessage(DWORD gain) {
    return SendWaveMessage(WaveMessage::Gain, gain);
}

void SetWaveMuteIndicator(DWORD mute) {
    SendWaveMessage(WaveMessage::MuteIndicator, mute);
}

std::optional<DWORD> LevelOf(DWORD volume, DWORD loudestOfLevelZero) {
    if (volume <= loudestOfLevelZero) return 0;
    return volume % kVolumePerLevel == 0 ? std::optional{volume / kVolumePerLevel} : std::nullopt;
}

constexpr DWORD TopByte(DWORD gain) {
    return gain >> 24;
}

constexpr DWORD InEveryByte(DWORD byte) {
    return byte * 0x01010101;
}

// Gives the volume: the gain's 0 to 255 mapped onto 0 to 250.
DWORD StoreReceiveGain(DWORD gain) {
    const DWORD volume = gain - gain / 51;
    g_downlinkGain = gain;
    g_mappedDownlinkVolume = volume;
    SetRegistryDWORD(kPhoneVolume, "MappedDownVolume", volume);
    SetRegistryDWORD(kPhoneVolume, "DownlinkPhoneVolume", gain);
    return volume;
}

void StoreTransmitGain(DWORD gain) {
    g_uplinkGain = gain;
    SetRegistryDWORD(kPhoneVolume, "MappedUpVolume", gain);
    SetRegistryDWORD(kPhoneVolume, "UplinkPhoneVolume", gain);
}

std::string VolumeCommand(DWORD volume) {
    constexpr DWORD kLoudestOfLevelZero = 17;
    const auto level = LevelOf(volume, kLoudestOfLevelZero);
    if (!level) DebugPrint("[RILErr] Set audio gain(invalid params, %d)!", volume);
    return Format("@VOLSET=%u", level.value_or(kFallbackLevel));
}

HRESULT ParseGetAudioGain(Cursor /*reply*/, Blob& result) {
    result = Blob::Of(GainRecord{.params = GainRecord::kTransmit | GainRecord::kReceive,
                                 .transmitGain = InEveryByte(g_uplinkGain),
                                 .receiveGain = InEveryByte(g_downlinkGain)});
    return S_OK;
}

HRESULT ParseGetAudioMuting(Cursor /*reply*/, Blob& result) {
    result = Blob::Of(g_userMute.load());
    return S_OK;
}

}  // namespace

HRESULT RILDrv_GetAudioGain(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(
        instance, {.text = "AT\r", .api = Api::GetAudioGain, .options = CmdOpt::NotSent, .parser = ParseGetAudioGain});
}

HRESULT RILDrv_SetAudioGain(CRilInstanceHandle& instance, const GainRecord& gain) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const bool setsReceive = gain.params & GainRecord::kReceive;
    const bool setsTransmit = gain.params & GainRecord::kTransmit;
    if (!setsReceive && !setsTransmit) return E_INVALIDARG;

    std::string text = "AT";
    DWORD waveGain = 0;
    if (setsReceive) {
        waveGain = StoreReceiveGain(TopByte(gain.receiveGain));
        text += VolumeCommand(waveGain);
    }
    if (setsTransmit) {
        waveGain = TopByte(gain.transmitGain);
        StoreTransmitGain(waveGain);
        text += Format("%s@UPVOLSET=%u", setsReceive ? ";" : "", waveGain);
    }
    if (!SendWaveGainMessage(waveGain)) return E_FAIL;
    return QueueCmd(instance, {.text = text + "\r", .api = Api::SetAudioGain, .options = CmdOpt::NotSent});
}

HRESULT RILDrv_SetAudioDevices(CRilInstanceHandle& instance, const AudioDeviceRecord& devices) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    if (!(devices.params & (AudioDeviceRecord::kTransmit | AudioDeviceRecord::kReceive))) return E_INVALIDARG;
    if (devices.params & AudioDeviceRecord::kTransmit) {
        SetWaveMute(devices.transmitDevice != 0);
        if (devices.transmitDevice == 0) g_userMute = 0;
    }
    return QueueCmd(instance, {.text = std::string(kUnmuteCommand), .api = Api::SetAudioDevices});
}

HRESULT RILDrv_GetAudioMuting(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    if (IsWithinRadioResetWindow()) return CompleteAtOnce(instance, Blob::Of(BOOL{FALSE}));
    return QueueCmd(
        instance,
        {.text = "AT+CMUT?\r", .api = Api::GetAudioMuting, .options = CmdOpt::NotSent, .parser = ParseGetAudioMuting});
}

HRESULT RILDrv_SetAudioMuting(CRilInstanceHandle& instance, DWORD mute) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const HRESULT requestId = QueueCmd(
        instance, {.text = Format("AT+CMUT=%u\r", mute != 0), .api = Api::SetAudioMuting, .options = CmdOpt::NotSent});
    if (Failed(requestId)) return requestId;

    g_userMute = mute;
    SetWaveMuteIndicator(mute);
    if (mute == 0) EndDtmfMute();  // it may have been kept up for the user's sake
    if (mute & 1) {
        SetCallState(CallState::Muted);
    } else {
        ClearCallState(CallState::Muted);
    }
    Event::Named("DialCanvasMuteEvent", Event::AutoReset).Set();
    return requestId;
}

bool SetAudioPathIoctl(CRilInstanceHandle& /*instance*/, InputView input, OutputView& /*output*/) {
    DWORD path = 0;
    if (!input.Read(path)) {
        DebugPrint("RIL_IOControl: IOCTL_RIL_SETAUDIOGAINx invalid params.");
        return false;
    }
    const DWORD volume = g_mappedDownlinkVolume;
    const auto level = LevelOf(volume, kVolumePerLevel - 1);
    if (!level) DebugPrint("RIL_IOControl: IOCTL_RIL_SETAUDIOGAINx invalid params: %d.", volume);
    QueueCmdIgnoreRsp({.text = Format("AT@AUDIOSET=%u,0,0,%u\r", path, level.value_or(kFallbackLevel)),
                       .timeout = g_dwTimeoutCmdInit});
    return false;
}

DWORD CachedSpeakerVolume() {
    return g_mappedDownlinkVolume;
}

void ResetCachedVolumes() {
    constexpr DWORD kVolumeAtRadioOn = 200;
    g_uplinkGain = g_downlinkGain = g_mappedDownlinkVolume = kVolumeAtRadioOn;
}

bool IsMutedByUser() {
    return g_userMute != 0;
}

bool SetWaveMute(bool on) {
    if (!on) platform::SwitchDeviceOn();
    return SendWaveMessage(WaveMessage::Mute, on);
}

void UnmuteAfterFailedAnswer(const CCommand& command, const CResponse& response) {
    if (command.api == Api::Answer && response.Is(Result::NoCarrier) && !g_fVideoRingSeen) SetWaveMute(false);
}

void PublishMuteState(const CCommand& command, const CResponse& response) {
    if (command.api != Api::SetAudioMuting || !response.IsOk()) return;
    SetRegistryDWORD(Key::Mute, "MuteCount", command.text != kUnmuteCommand);
}

}  // namespace vantor
