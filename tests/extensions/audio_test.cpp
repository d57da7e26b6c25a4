#include "platform/device.h"
#include "support/bench.h"

namespace vantor::test {
namespace {

using CallAudio = DriverTest;

TEST_F(CallAudio, AMutingQueryDuringTonesDoesNotLeaveTheMicrophoneOff) {
    Set(Key::Driver, "EnableMuteWhileDTMF", 1U);
    Start();
    client.Request(Ioctl::SendDTMF, Bytes{'5', 0});
    EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT+CMUT=1\r", "AT+VTS=5\r"));
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetAudioMuting)), SucceedsWith(0));
    Advance(1900ms);
    EXPECT_TRUE(modem.IsSilent());
    EXPECT_EQ(modem.Next(200ms), "AT+CMUT=0\r");
}

TEST_F(CallAudio, TheReceiveGainGoesToTheWaveDriverAsAVolume) {
    Start();
    EXPECT_THAT(client.Completion(client.Request(Ioctl::SetAudioGain, 16, 2, 0, 0xFF000000)), Succeeds());
    EXPECT_THAT(Journal(Kind::Device), Contains("WAV1: 0x1D000C: 0 104 0 250 0"));
    EXPECT_EQ(client.Control(Ioctl::SetAudioPath, Pack(2)), std::nullopt);
    modem.Expect("AT@AUDIOSET=2,0,0,5\r").Ok();
}

TEST_F(CallAudio, BothGainsAreKeptEvenWithoutAWaveDriver) {
    Start();
    EXPECT_EQ(client.Request(Ioctl::SetAudioGain, 16, 0, 0, 0), E_INVALIDARG);
    platform::model::RemoveDevice("WAV1:");
    EXPECT_EQ(client.Request(Ioctl::SetAudioGain, 16, 3, 0x50000000, 0x66000000), E_FAIL);
    EXPECT_EQ(Get(R"(HKEY_CURRENT_USER\ControlPanel\PhoneVolume)", "MappedDownVolume"), 100U);
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetAudioGain)), SucceedsWith(16, 3, 0x50505050, 0x66666666));
}

TEST_F(CallAudio, MutingIsTheWaveDriversBusinessAndARestartedModemIsNotMuted) {
    Start();
    EXPECT_THAT(client.Completion(client.Request(Ioctl::SetAudioMuting, 1)), Succeeds());
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetAudioMuting)), SucceedsWith(1));
    EXPECT_THAT(Journal(Kind::Device), Contains("WAV1: 0x1D000C: 0 105 0 1 0"));
    EXPECT_EQ(Get(Key::Mute, "MuteCount"), 1U);
    EXPECT_TRUE(modem.IsSilent());

    modem.Send("AT-Command Interpreter ready\r\n");
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetAudioMuting)), SucceedsWith(0));
}

}  // namespace
}  // namespace vantor::test
