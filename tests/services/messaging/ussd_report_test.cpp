#include "support/bench.h"

namespace vantor::test {
namespace {

class UssdReports : public DriverTest {
protected:
    void SetUp() override {
        Set(R"(HKEY_LOCAL_MACHINE\Software\ZYT\ATDbgLog)", "Enable", 1U);
        Start();
    }
};

auto CarriesText(Notify code, DWORD status, std::u16string_view text) {
    return Carries(code, static_cast<DWORD>(14 + 2 * text.size()), 3, status, Blob::OfArray(text), u'\0');
}

TEST_F(UssdReports, TheSchemeTellsHowTheTextIsWritten) {
    const std::pair<std::string, std::u16string> cases[] = {
        {R"("351B65",15)", u"5€"},
        {R"("4a4B",15)", u"JK"},
        {R"("4A4",15)", u"4A4"},
        {R"("Credit: 5")", u"Credit: 5"},
        {"\"1\r\n2\",0", u"1\r\n2"},
        {R"("4869",68)", u"Hi"},
        {R"("4869",64)", u"Hi"},
        {R"("4869",83)", u"Hi"},
        {R"("8004100411",84)", u"АБ"},
        {R"("0410041100",72)", u"АБ"},
        {R"("0410",17)", u"А"},
        {R"("0410",104)", u"А"},
        {R"("",15)", u""},
    };
    for (const auto& [fields, text] : cases) {
        EXPECT_THAT(Report("+CUSD: 0," + fields + "\r\n"), ElementsAre(CarriesText(Notify::UssdData, 1, text)))
            << fields;
    }
    for (const char* bad : {R"(1,"41",76)", R"(1,"41",96)", R"(1,"41",16)", R"(1,"41",15x)", "1,41", "6"}) {
        EXPECT_THAT(Report("+CUSD: " + std::string(bad) + "\r\n"), IsEmpty()) << bad;
    }
}

TEST_F(UssdReports, TheStatusChoosesTheNotifications) {
    EXPECT_THAT(Report("+CUSD: 1,\"Menu\"\r\n"),
                ElementsAre(Carries(Notify::UssdData, 12, 1, 1), CarriesText(Notify::UssdActionRequired, 2, u"Menu")));
    EXPECT_THAT(Report("+CUSD: 5\r\n"), ElementsAre(Carries(Notify::UssdData, 12, 1, 6)));
    EXPECT_THAT(Report("+CUSD: 2\r\n"),
                ElementsAre(Carries(Notify::UssdTerminated), Carries(Notify::UssdData, 12, 1, 3)));
    Set(Key::Driver, "DisableMSFTTerminateUSSD", 1U);
    EXPECT_THAT(Report("+CUSD: 2\r\n"), ElementsAre(Carries(Notify::UssdTerminated, 12, 1, 3)));
}

TEST_F(UssdReports, OnlyTextThatTheUserDidNotAskForSounds) {
    Report("+CUSD: 0\r\n");
    Set(R"(HKEY_LOCAL_MACHINE\Services\USSD)", "Beep", 1U);
    client.Request(Ioctl::SendSupServiceData, u'1');
    modem.AnswerAll();
    Report("+CUSD: 0\r\n+CUSD: 1\r\n");
    EXPECT_THAT(Journal(Kind::User), IsEmpty());
    Report("+CUSD: 0\r\n");
    EXPECT_THAT(Journal(Kind::User), ElementsAre("sound notify.wav"));

    Set(R"(HKEY_CURRENT_USER\ControlPanel\Sounds\RingTone0)", "Sound", u"*vibrate*");
    platform::journal::Clear();
    Report("+CUSD: 0\r\n");
    EXPECT_THAT(Journal(Kind::User), AllOf(Not(IsEmpty()), Each(Not(HasSubstr("sound")))));
}

TEST_F(UssdReports, TheSelfServiceProgramGetsTheTextAsOneArgumentAndNoLogDoes) {
    Set(Key::Snapin, "UDU", 1U);
    Set(Key::Snapin, "SelfServiceProgram", u"care.exe");
    // Pin" -x\"\ in UCS-2
    EXPECT_THAT(Report("+CUSD: 0,\"00500069006E00220020002D0078005C0022005C\",72\r\n+CUSD: 4\r\n"), IsEmpty());
    EXPECT_THAT(Journal(Kind::Program), ElementsAre(R"(care.exe -usdt "Pin\" -x\\\"\\")", R"(care.exe -usdt " ")"));
    for (const Kind log : {Kind::Debug, Kind::PortLog, Kind::Event}) {
        EXPECT_THAT(Journal(log), Not(IsEmpty()));
        EXPECT_THAT(Journal(log), Each(AllOf(Not(HasSubstr("Pin\\")), Not(HasSubstr("00500069")))));
    }
}

}  // namespace
}  // namespace vantor::test
