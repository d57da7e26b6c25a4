#include "platform/power.h"

#include "platform/configuration.h"
#include "platform/library.h"
#include "support/bench.h"
#include "support/sim_card.h"
#include "vantor/equipment.h"
#include "vantor/operators.h"

namespace vantor::test {
namespace {

using namespace platform::PowerState;
using platform::registry::MultiString;
using ::testing::UnorderedElementsAre;

class Power : public DriverTest {
protected:
    std::vector<std::string> Enter(std::uint32_t state) {
        platform::model::SetPowerState(state);
        return modem.AnswerAll();
    }

    std::vector<std::string> ScreenOff() { return Enter(Unattended); }
    std::vector<std::string> ScreenOn() { return Enter(On | Password); }

    // The modem restarts by itself, and is brought back.
    std::vector<std::string> Restart() {
        modem.Send("\r\nAT-Command Interpreter ready\r\n");
        auto commands = AnswerSimStartUp(modem);
        std::ranges::copy(modem.AnswerAll(), std::back_inserter(commands));
        return commands;
    }

    static LONG TimeToSuspend() {
        LONG left = 0;
        platform::WithUnattendedBlock(
            [&](const auto& block) { left = static_cast<LONG>(block.deadline - TickCount()); });
        return left;
    }
};

TEST_F(Power, ReportsAreTurnedDownOnceWhileNobodyLooksAndRestoredAfterwards) {
    for (const char* name : {"EnableFastDormancy", "FastDormancyRule", "NITZEnable"}) Set(Key::Driver, name, 1U);
    Start();
    Report("+CREG: 1\r\n");
    modem.AnswerAll();
    EXPECT_THAT(ScreenOn(), IsEmpty());
    for (const std::uint32_t other : {On, Suspend, Unattended | Password}) EXPECT_THAT(Enter(other), IsEmpty());

    // The fast-dormancy commands are urgent, and overtake whatever still waits.
    EXPECT_THAT(ScreenOff(), UnorderedElementsAre("AT+ZYTPDPIDLE\r", "AT+ENCSQ=0;+CREG=1\r", "AT+ZYTCTZR=2\r",
                                                  "AT@ZYTPDPFD=1\r", "AT+ZYTPDPFD=1\r"));
    EXPECT_THAT(ScreenOff(), ElementsAre("AT+ZYTPDPIDLE\r"));

    const auto synchronise = [&](DWORD state) {
        Set(R"(HKEY_LOCAL_MACHINE\System\State\ActiveSync)", "Synchronizing", state);
        return modem.AnswerAll();
    };
    EXPECT_THAT(synchronise(1), ElementsAre("AT@ZYTPDPFD=0\r", "AT+ZYTPDPFD=0\r"));
    EXPECT_THAT(synchronise(0), ElementsAre("AT@ZYTPDPFD=1\r", "AT+ZYTPDPFD=1\r"));

    // The bare OKs to the two queries lack their information lines: each is followed by the marker.
    EXPECT_THAT(ScreenOn(),
                UnorderedElementsAre("AT+ENCSQ=1;+CREG=2\r", "AT+CREG?\r", "AT+ZYTCTZR=1\r", "AT@ZYTPDPFD=0\r",
                                     "AT+ZYTPDPFD=0\r", "AT@SLEEPCOUNT\r", kMarker, kMarker));
    EXPECT_THAT(synchronise(1), IsEmpty());

    client.Request(Ioctl::SetEquipmentState, EquipmentState::Minimum);
    modem.AnswerAll(10s);
    EXPECT_THAT(ScreenOff(), IsEmpty());
    EXPECT_THAT(ScreenOn(), IsEmpty());
}

TEST_F(Power, ReportsComeBackWhenTheRadioComesOnWhileTheScreenIsOn) {
    constexpr std::string_view kReportsDown = "AT+ENCSQ=0;+CREG=1\r";
    constexpr std::string_view kReportsUp = "AT+ENCSQ=1;+CREG=2\r";
    Start();
    EXPECT_THAT(BringSimUp(modem, client), Not(Contains(kReportsUp))) << "they are on already";
    EXPECT_THAT(ScreenOff(), ElementsAre(kReportsDown));
    client.Request(Ioctl::SetEquipmentState, EquipmentState::Minimum);
    modem.AnswerAll(10s);
    EXPECT_THAT(ScreenOn(), IsEmpty());

    EXPECT_THAT(BringSimUp(modem, client), AllOf(Contains(kReportsUp).Times(1), Contains("AT@SLEEPCOUNT\r")));
    EXPECT_THAT(ScreenOff(), ElementsAre(kReportsDown));
    EXPECT_THAT(ScreenOn(), ElementsAre(kReportsUp, "AT@SLEEPCOUNT\r", kMarker));

    client.Request(Ioctl::SetEquipmentState, EquipmentState::Minimum);
    modem.AnswerAll(10s);
    EXPECT_THAT(ScreenOff(), IsEmpty());
    EXPECT_THAT(BringSimUp(modem, client), Not(Contains(kReportsUp))) << "the screen is dark";
}

// The start-up string turns the reports on, and fast dormancy off.
TEST_F(Power, AModemThatRestartsWhileTheScreenIsOffGetsItsReportsTurnedDownAgain) {
    for (const char* name : {"FastDormancyRule", "NITZEnable"}) Set(Key::Driver, name, 1U);
    Start();
    const std::vector<std::string> down = {"AT+ENCSQ=0;+CREG=1\r", "AT+ZYTCTZR=2\r", "AT@ZYTPDPFD=1\r",
                                           "AT+ZYTPDPFD=1\r"};
    EXPECT_THAT(ScreenOff(), UnorderedElementsAre(down[0], down[1], down[2], down[3]));

    std::vector<std::string> restart = Restart();
    const auto startUpDone = std::ranges::find(restart, "AT+ZYTPDPFD=0\r");
    ASSERT_NE(startUpDone, restart.end());
    EXPECT_THAT(std::vector(restart.begin(), startUpDone),
                IsSupersetOf({"AT@ZYTCSQ=1;+ENCSQ=1\r", "AT+CREG=2\r", "AT+ZYTCTZR=1\r"}));
    EXPECT_THAT(std::vector(startUpDone, restart.end()), IsSupersetOf(down));
    for (const auto& command : down) EXPECT_THAT(restart, Contains(command).Times(1));

    EXPECT_THAT(ScreenOff(), IsEmpty()) << "they are down";
    // The bare OK to the sleep counters lacks its information line: the marker follows.
    EXPECT_THAT(ScreenOn(), UnorderedElementsAre("AT+ENCSQ=1;+CREG=2\r", "AT+ZYTCTZR=1\r", "AT@ZYTPDPFD=0\r",
                                                 "AT+ZYTPDPFD=0\r", "AT@SLEEPCOUNT\r", kMarker));

    restart = Restart();
    for (const auto& command : down) EXPECT_THAT(restart, Not(Contains(command))) << "the screen is on";
    EXPECT_THAT(ScreenOff(), UnorderedElementsAre(down[0], down[1], down[2], down[3]));
}

// So does the network set-up after card-reader mode, with the location in the registration reports.
TEST_F(Power, LeavingCardReaderModeWhileTheScreenIsOffTurnsTheReportsDownAgain) {
    constexpr DWORD kEnterCardReader = 41;
    constexpr DWORD kLeaveCardReader = 42;
    constexpr std::string_view kReportsDown = "AT+ENCSQ=0;+CREG=1\r";
    Start();
    EXPECT_THAT(ScreenOff(), ElementsAre(kReportsDown));
    modem.Always("AT", kOk);
    EXPECT_THAT(client.Completion(client.Request(Ioctl::DevSpecific, kEnterCardReader)), Succeeds());
    modem.Always("AT", "");

    client.Request(Ioctl::DevSpecific, kLeaveCardReader);
    std::vector<std::string> commands = AnswerSimStartUp(modem);
    std::ranges::copy(modem.AnswerAll(), std::back_inserter(commands));
    const auto turnedOn = std::ranges::find(commands, "AT+CREG=2\r");
    ASSERT_NE(turnedOn, commands.end());
    EXPECT_THAT(std::vector(turnedOn, commands.end()), Contains(kReportsDown).Times(1));
    EXPECT_THAT(ScreenOff(), IsEmpty()) << "they are down";
    EXPECT_THAT(ScreenOn(), ElementsAre("AT+ENCSQ=1;+CREG=2\r", "AT@SLEEPCOUNT\r", kMarker));
}

TEST_F(Power, PushToTalkKeepsTheLocationReports) {
    Set(Key::Driver, "AlwaysLACCID", 1U);
    Start();
    EXPECT_THAT(ScreenOff(), ElementsAre("AT+ENCSQ=0;+CREG=1\r"));
    EXPECT_THAT(ScreenOn(), ElementsAre("AT+ENCSQ=1;\r", "AT@SLEEPCOUNT\r", kMarker));
    Set(Key::PushToTalk, "PTTActivate", 1U);
    Settle();
    EXPECT_THAT(ScreenOff(), ElementsAre("AT+ENCSQ=0;\r"));
}

TEST_F(Power, FastDormancyCanBeConfinedToListedNetworks) {
    Set(Key::Driver, "FastDormancyRule", 2U);
    Start();
    Ask("AT+COPS=3,2;+COPS?\r", "+COPS: 0,2,\"46697\",2\r\n0\r", Ioctl::GetCurrentOperator, OperatorFormat::Numeric);
    const std::pair<MultiString, int> cases[] = {
        {{u"46692", u"46697"}, 1}, {{u"46692"}, 0}, {{u"466 92", u"46697"}, 0}, {{}, 0}};
    for (const auto& [list, times] : cases) {
        Set(Key::Driver, "PLMNForFD", list);
        EXPECT_THAT(ScreenOff(), Contains("AT+ZYTPDPFD=1\r").Times(times));
        ScreenOn();
    }
}

TEST_F(Power, TheDeadlineForSuspendingOnlyEverMovesOnAndByAMinuteAtMost) {
    Set(Key::Driver, "DisableSMSWakeUpEvent", 1U);
    Set(Key::PhoneSetting, "UnattendedModeTimer", 90000U);
    Start();
    const Event extended = Event::Named("ZYT_UNATTENDED_LOCK_EVENT", Event::AutoReset);
    Advance(5s);
    Ask("AT+CSQ\r", kError, Ioctl::GetSignalQuality);
    EXPECT_EQ(TimeToSuspend(), 1000);
    EXPECT_FALSE(extended.IsSet()) << "the screen is on";

    ScreenOff();
    EXPECT_EQ(TimeToSuspend(), 2000);
    EXPECT_TRUE(extended.IsSet());
    Advance(500ms);
    ScreenOff();
    EXPECT_EQ(TimeToSuspend(), 1500);

    Report("+CMTI: \"SM\",1\r\n");
    EXPECT_EQ(TimeToSuspend(), 60000);
}

class PushMail : public Power {
protected:
    void SetUp() override {
        Set(Key::Driver, "EnableDeactivatePDP", 1U);
        platform::model::SetConfigurationManager([&](const std::string& document) {
            if (document.find("parm-query") == document.npos) done.push_back(document);
            return R"(<parm name="Server" value=")" + server +
                   R"("/><parm name="PeakFrequency" value="5"/><parm name="OffPeakFrequency" value="-1"/>)";
        });
        platform::model::SupplyExport<LONG()>("TrellisbookDll.dll", "Trellisbook_DisconnectAllGPRS", [&] {
            done.emplace_back("disconnect");
            return 0;
        });
        platform::model::SupplyExport<DWORD()>("aygshell.dll", "ActiveSyncStart", [&] {
            done.emplace_back("synchronise");
            return 0;
        });
        Start();
    }

    std::vector<std::string> Done() { return std::exchange(done, {}); }

    std::vector<std::string> OffAndOn() {
        ScreenOff();
        ScreenOn();
        return Done();
    }

    static constexpr std::string_view kSlowedDown = "\n\t\t\t<parm name=\"OffPeakFrequency\" value=\"15\"/>\n";
    static constexpr std::string_view kPutBack = "<parm name=\"OffPeakFrequency\" value=\"-1\"/>";

    std::string server = "mail";
    std::vector<std::string> done;
};

TEST_F(PushMail, IsSlowedDownAndConnectionsAreClosedWhileTheScreenIsOff) {
    EXPECT_THAT(OffAndOn(), IsEmpty()) << "no context is active";

    Report("+PCD: 1,1\r\n");
    EXPECT_THAT(OffAndOn(), ElementsAre(HasSubstr(kSlowedDown), "disconnect", HasSubstr(kPutBack), "synchronise"));
    server.clear();
    EXPECT_THAT(OffAndOn(), ElementsAre("disconnect"));

    Set(Key::Driver, "EnableDeactivatePDP", 0U);
    Settle();
    EXPECT_THAT(OffAndOn(), IsEmpty());
}

TEST_F(PushMail, TheUsersSettingComesBackAfterARestartOrASwitchOffMeanwhile) {
    Report("+PCD: 1,1\r\n");
    ScreenOff();
    EXPECT_THAT(Done(), ElementsAre(HasSubstr(kSlowedDown), "disconnect"));
    Start();
    Settle();
    EXPECT_THAT(Done(), ElementsAre(HasSubstr(kPutBack), "synchronise"));
    EXPECT_THAT(OffAndOn(), IsEmpty()) << "put back once only";

    Report("+PCD: 1,1\r\n");
    ScreenOff();
    Set(Key::Driver, "EnableDeactivatePDP", 0U);
    Settle();
    ScreenOn();
    EXPECT_THAT(Done(), ElementsAre(HasSubstr(kSlowedDown), "disconnect", HasSubstr(kPutBack), "synchronise"));
}

}  // namespace
}  // namespace vantor::test
