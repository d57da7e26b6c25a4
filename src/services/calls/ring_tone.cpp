#include "services/calls/ring_tone.h"

#include "core/util/debug_log.h"
#include "core/util/settings.h"
#include "core/workers.h"
#include "extensions/wave_device.h"
#include "platform/notification_led.h"

namespace vantor {
namespace {

constexpr unsigned kVibrationLed = 1;
constexpr Milliseconds kShortVibration = 500ms;

bool RingToneIs(std::u16string_view sound) {
    constexpr std::size_t kCapacity = 260;
    return GetRegistryString(R"(HKEY_CURRENT_USER\ControlPanel\Sounds\RingTone0)", "Sound", kCapacity) == sound;
}

void RingTonePlayBack(bool play) {
    const auto wave = WaveDevice::Open();
    if (!wave) return DebugPrint("Can't open WAV1 driver!\n");
    if (wave->Send(WaveMessage::RingTone, play)) {
        DebugPrint("RingTonePlayBack:: Call Audio IOCTL IOCTL_WAV_MESSAGE Sucessfully! ");
    } else {
        DebugPrint("RingTonePlayBack:: Call Audio IOCTL IOCTL_WAV_MESSAGE Fail! ");
    }
}

void ShortVibrateThread() {
    platform::SwitchNotificationLed(kVibrationLed, true);
    SleepUnlessQuit(kShortVibration);
    platform::SwitchNotificationLed(kVibrationLed, false);
}

}  // namespace

// +FAKERING: <tone>,<1 to start, 0 to stop>
bool ParseFakeRing(CResponse& report, Cursor& line) {
    constexpr DWORD kRingingTone = 1;
    DWORD tone = 0;
    DWORD play = 0;
    if (!line.ReadDecimal(tone) || !line.MatchComma() || !line.ReadDecimal(play)) return false;
    if (tone == kRingingTone && play <= 1) RingTonePlayBack(play == 1);
    report.suppressed = true;
    return true;
}

bool IsRingToneVibrate() {
    return RingToneIs(u"*vibrate*");
}

bool IsRingToneSilent() {
    return RingToneIs(u"*none*");
}

void StartShortVibrate() {
    StartThread("ShortVibrateThread", ShortVibrateThread);
}

}  // namespace vantor
