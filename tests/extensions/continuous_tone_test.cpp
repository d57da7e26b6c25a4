#include "sub_code_bench.h"

namespace vantor::test {
namespace {

class ContinuousTone : public SubCodeTest {
protected:
    ContinuousTone() { Set(Key::Driver, "EnableDTMFSupport", 1U); }

    HRESULT Tone(DWORD key, DWORD action) { return Request(4247, key, action); }

    // The programs that keying these tones starts.
    std::size_t Press(std::string_view keys) {
        const std::size_t before = Journal(Kind::Program).size();
        for (const char key : keys) Tone(key, 1);
        modem.AnswerAll();
        return Journal(Kind::Program).size() - before;
    }
};

TEST_F(ContinuousTone, EachStartTakesThePlaceOfOneToneRequest) {
    Start();
    Tone('#', 1);
    Tone('#', 4);
    EXPECT_EQ(Tone('A', 1), 0);
    EXPECT_EQ(Tone('1', 2), E_FAIL);
    EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT$VTS=#,1\r", "AT$VTS=#,0\r"));
    EXPECT_THAT(Journal(), Each(Not(AllOf(HasSubstr("#"), ::testing::ContainsRegex("VTS|DTMF")))));

    for (const char* tone : {"1", "2", "3"}) client.Request(Ioctl::SendDTMF, Text(tone, 260));
    EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT+VTS=3\r"));
}

TEST_F(ContinuousTone, TheMicrophoneIsMutedUntilTwoSecondsAfterTheLastTone) {
    Set(Key::Driver, "EnableMuteWhileDTMF", 1U);
    Start();
    for (const char key : {'1', '2'}) {
        Tone(key, 1);
        client.Request(Ioctl::GetAudioMuting);
        Settle();
        Tone(key, 0);
    }
    EXPECT_THAT(modem.AnswerAll(1900ms),
                ElementsAre("AT+CMUT=1\r", "AT$VTS=1,1\r", "AT$VTS=1,0\r", "AT$VTS=2,1\r", "AT$VTS=2,0\r"));
    EXPECT_THAT(modem.AnswerAll(200ms), ElementsAre("AT+CMUT=0\r"));
}

TEST_F(ContinuousTone, AServiceCodeCountsFromItsStar) {
    Start();
    EXPECT_EQ(Press("*#1234#"), 0U);
    Set(Key::Driver, "DtmfAudioDebugCode", u"*#1234#");
    EXPECT_EQ(Press("9*#1234#"), 1U);
    EXPECT_THAT(Journal(Kind::Program), Contains("Audtrace.exe _ZYT_INCALLINFO"));

    // The eleventh tone is dropped, even a star.
    EXPECT_EQ(Press("000*#1234#"), 0U);
}

}  // namespace
}  // namespace vantor::test
