#include "support/bench.h"
#include "support/sim_card.h"
#include "vantor/network.h"
#include "vantor/operators.h"

namespace vantor::test {
namespace {

constexpr std::string_view kOperatorQuery = "AT+COPS=3,2;+COPS?\r";

auto Circuit(RegStatus status) {
    return Carries(Notify::RegistrationStatus, status);
}

class Registration : public DriverTest {
protected:
    void StartUnlocked() {
        Start();
        BringSimUp(modem, client);
        modem.Always(kOperatorQuery, kError);
    }

    // The registration poll with that reply; a report may come before the reply does.
    std::vector<Record> Poll(std::string_view reply, std::string_view reportFirst = "") {
        Event::Named("TriggerSignalStrengthPollingEvent", Event::AutoReset).Set();
        modem.Expect("AT+CREG?\r");
        if (!reportFirst.empty()) modem.Send(reportFirst);
        modem.Reply(reply);
        return client.Broadcasts();
    }
};

TEST_F(Registration, AReportGivesLocationAndStatusAndThenAsksForTheOperator) {
    Set(Key::Driver, "EnableIMSIAttachedIcon", 1U);
    Set(Key::Driver, "ShowRoamingMessage", 1U);
    Start();
    const Event available = Event::Named("NetworkAcailable", Event::AutoReset);

    EXPECT_THAT(Report("+CREG: 5,\"00C3\",\"A13F\"\r\n"),
                ElementsAre(Carries(Notify::Location, 12, 0xC3, 0xA13F), Circuit(RegStatus::Roaming)));
    modem.Expect(kOperatorQuery).Reply("+COPS: 0,2,\"26201\",4\r\n0\r");
    EXPECT_TRUE(available.IsSet());
    EXPECT_EQ(Get(Key::PhoneInfo, "RegStatus"), 5U);

    Report("+CREG: 5\r\n");
    modem.Expect(kOperatorQuery).Reply("+COPS: 0,2,\"26201\",7\r\n0\r");
    EXPECT_EQ(Get(Key::PhoneState, "Cellular System Available"), 0x41U);
    Report("+CREG: 5\r\n");
    modem.Expect(kOperatorQuery).Reply(kError);
    EXPECT_EQ(Get(Key::PhoneState, "Cellular System Available"), 1U) << "a technology beyond the known ones";
    EXPECT_THAT(Journal(), Contains(HasSubstr("ZYTMessage.exe 107")).Times(1));

    EXPECT_THAT(Report("+CREG: 2\r\n"), ElementsAre(Circuit(RegStatus::Searching)));
    EXPECT_EQ(Get(Key::PhoneState, "Cellular System Available"), 0U);
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(Registration, AReplyIsNoReportButOneThatFollowsItIsCheckedAgain) {
    Start();
    // The first number is the report mode, which a report would have as "home".
    EXPECT_THAT(Ask("AT+CREG?\r", "+CREG: 1,2,\"00C3\",\"A13F\"\r\n0\r", Ioctl::GetRegistrationStatus),
                SucceedsWith(RegStatus::Searching));
    EXPECT_THAT(client.Broadcasts(), IsEmpty());
    EXPECT_TRUE(modem.IsSilent());

    Report("+CREG: 0\r\n");
    modem.Expect("AT+CREG?\r").Reply("+CREG: 2,2\r\n0\r");
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Circuit(RegStatus::Searching)));

    Advance(2s);
    Report("+CREG: 0\r\n");
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(Registration, DenialIsHiddenWhileLockedAndLeftByWayOfUnregistered) {
    Start();
    EXPECT_THAT(Report("+CREG: 3\r\n"), ElementsAre(Circuit(RegStatus::Unregistered)));
    BringSimUp(modem, client);
    EXPECT_THAT(Report("+CREG: 3\r\n"), ElementsAre(Circuit(RegStatus::Denied)));
    EXPECT_THAT(Report("+CREG: 2\r\n"), ElementsAre(Circuit(RegStatus::Unregistered), Circuit(RegStatus::Searching)));
    EXPECT_THAT(Report("+CREG: 15\r\n"), ElementsAre(Circuit(RegStatus::Unknown)));
}

TEST_F(Registration, EmergencyModeTakesThePlaceOfDenial) {
    Set(Key::Driver, "EnableShowEmergencyMode", 1U);
    StartUnlocked();
    EXPECT_THAT(Report("+CREG: 15\r\n"),
                ElementsAre(Carries(Notify::EmergencyCallsOnly, 0), Circuit(RegStatus::Denied)));
    EXPECT_EQ(Get(Key::Driver, "EmergencyModeStatus"), 1U);
    EXPECT_THAT(Report("+CREG: 3\r\n"),
                ElementsAre(Carries(Notify::EmergencyCallsOnlyEnded, 0), Circuit(RegStatus::Unregistered)));

    EXPECT_THAT(Ask("AT+CREG?\r", "+CREG: 2,15\r\n0\r", Ioctl::GetRegistrationStatus), SucceedsWith(RegStatus::Denied));
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::EmergencyCallsOnly)));
}

TEST_F(Registration, PacketReportsPassOnlyChangesAndNoLossWhileAContextIsActive) {
    Set(Key::Driver, "EnableSkipCGREG", 1U);
    Set(Key::PhoneState, "Status", 0x1001U);
    Start();
    EXPECT_THAT(Report("+CGREG: 1\r\n"), ElementsAre(Carries(Notify::GprsRegistrationStatus, RegStatus::Home)));
    EXPECT_THAT(Report("+CGREG: 1\r\n"), IsEmpty());

    Report("+PCD: 1,1\r\n");
    EXPECT_THAT(Report("+CGREG: 2\r\n"), IsEmpty());
    EXPECT_EQ(Get(Key::PhoneState, "Status"), 1U);
    EXPECT_THAT(Report("+PCD: 1,0\r\n"), Contains(Carries(Notify::GprsRegistrationStatus, RegStatus::Searching)));
}

TEST_F(Registration, ARestartedModemMayPassThroughEachStatusOnceUnnoticed) {
    Set(Key::Driver, "EnableRestartSkipSearchingFunction", 1U);
    StartUnlocked();
    Ask("AT+COPS=0\r", kOk, Ioctl::RegisterOnNetwork, SelectionMode::Automatic, OperatorNamesRecord{});
    modem.Send("AT-Command Interpreter ready\r\n");
    EXPECT_THAT(AnswerSimStartUp(modem), Contains("AT+COPS=0\r"));
    client.Broadcasts();

    EXPECT_THAT(Report("+CREG: 0\r\n+CREG: 2\r\n+CGREG: 2\r\n"), IsEmpty());
    EXPECT_THAT(Report("+CREG: 2\r\n"), ElementsAre(Circuit(RegStatus::Searching)));
    EXPECT_THAT(Report("+CGREG: 2\r\n"), ElementsAre(Carries(Notify::GprsRegistrationStatus, RegStatus::Searching)));
    EXPECT_THAT(Report("+CREG: 3\r\n"), ElementsAre(Circuit(RegStatus::Denied)));
}

TEST_F(Registration, APollGivesTheLocationOrElseTheStatusUnlessAReportHasOvertakenIt) {
    Set(Key::PhoneSetting, "ONSDisplayRule", 4U);
    StartUnlocked();
    Report("+CREG: 1\r\n");
    EXPECT_THAT(Poll("+CREG: 2,1,\"00C3\",\"A13F\"\r\n0\r"), ElementsAre(Carries(Notify::Location, 12, 0xC3, 0xA13F)));
    EXPECT_THAT(Poll("+CREG: 2,5\r\n0\r"), ElementsAre(Circuit(RegStatus::Home))) << "this display rule hides roaming";
    Advance(2s);
    EXPECT_THAT(Poll("+CREG: 2\r\n+CREG: 2,1\r\n0\r"), ElementsAre(Circuit(RegStatus::Searching)));
}

TEST_F(Registration, APollThatEndsADenialLeadsOutOfItAndEndsOnTheNewStatus) {
    StartUnlocked();
    Report("+CREG: 1\r\n");
    Ask("AT+CREG?\r", "+CREG: 2,3\r\n0\r", Ioctl::GetRegistrationStatus);
    EXPECT_THAT(Poll("+CREG: 2,2\r\n0\r"),
                ElementsAre(Circuit(RegStatus::Unregistered), Circuit(RegStatus::Searching)));

    // A report of the denial overtakes the reply.
    Advance(2s);
    Report("+CREG: 1\r\n");
    EXPECT_THAT(
        Poll("+CREG: 2,2\r\n0\r", "+CREG: 3\r\n"),
        ElementsAre(Circuit(RegStatus::Denied), Circuit(RegStatus::Unregistered), Circuit(RegStatus::Searching)));
    Advance(2s);
    Report("+CREG: 1\r\n");
    EXPECT_THAT(Poll("+CREG: 2,2,\"00C3\",\"A13F\"\r\n0\r", "+CREG: 3\r\n"),
                ElementsAre(Circuit(RegStatus::Denied), Carries(Notify::Location, 12, 0xC3, 0xA13F),
                            Circuit(RegStatus::Unregistered), Circuit(RegStatus::Searching)));
}

TEST_F(Registration, AClientsQueryThatEndsADenialLeadsOutOfItAndEndsOnTheNewStatus) {
    StartUnlocked();
    EXPECT_THAT(Report("+CREG: 3\r\n"), ElementsAre(Circuit(RegStatus::Denied)));
    EXPECT_THAT(Ask("AT+CREG?\r", "+CREG: 2,2\r\n0\r", Ioctl::GetRegistrationStatus),
                SucceedsWith(RegStatus::Searching));
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Circuit(RegStatus::Unregistered), Circuit(RegStatus::Searching)));
}

TEST_F(Registration, RejectCausesGoToTheUserOrToTheClients) {
    struct Case {
        std::string_view causes;
        bool operatorMessages;
        bool broadcast;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"0,2", false, true, {}},      {"0,2", true, false, {"102"}},
        {"0,7", true, false, {}},      {"4,1", false, false, {"9"}},
        {"4,2", false, true, {}},      {"5,7E", false, false, {"126"}},
        {"9,0", true, false, {"190"}}, {"E,1", false, false, {"135", "136"}},
        {"E,1", false, true, {}},      {"10,0", false, false, {}},
    };
    Start();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.causes);
        Set(Key::Driver, "EnableQLXRejectMsg", DWORD{test.operatorMessages});
        const std::size_t before = Journal(Kind::Program).size();
        EXPECT_THAT(Report("+ZYTerror: " + std::string(test.causes) + "\r\n"), SizeIs(test.broadcast));
        const auto started = Journal(Kind::Program);
        std::vector<std::string> expected;
        for (const std::string& number : test.messages) expected.push_back("ZYTMessage.exe " + number);
        EXPECT_EQ(std::vector(started.begin() + before, started.end()), expected);
    }
    EXPECT_EQ(Get(Key::Driver, "QLXInvalidSIM"), 1U);

    Set(Key::PhoneInfo, "RegStatus", 2U);
    EXPECT_THAT(Report("+ZYTerror: 3,24\r\n"), ElementsAre(Carries(Notify::RejectCause, 3, 36)));
    EXPECT_EQ(Get(Key::Driver, "PDPDeactiveCause"), 36U);
    EXPECT_EQ(Get(Key::PhoneInfo, "PDPDisconnectCount"), 1U);
    Report("+ZYTerror: 63,0\r\n");
    modem.Expect("AT+COPS=?\r").Ok();
}

TEST_F(Registration, AfterOneNetworksRejectThereIsNoOperatorUntilThePhoneRegisters) {
    Set(Key::Driver, "EnableKDNFeatures", 1U);
    Start();
    const OperatorNamesRecord network{.params = OperatorNamesRecord::kNumeric, .numeric = "46689"};
    Ask("AT+COPS=1,2,\"46689\"\r", kOk, Ioctl::RegisterOnNetwork, SelectionMode::Manual, network);
    Report("+ZYTerror: 0,B\r\n+ZYTerror: 1,B\r\n");
    EXPECT_THAT(Journal(Kind::Program), Contains("ZYTMessage.exe 254").Times(1));
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetCurrentOperator, OperatorFormat::Long)),
                FailsWith(Error::NoNetworkService));

    Report("+CREG: 1\r\n");
    modem.Expect(kOperatorQuery).Reply(kError);
}

TEST_F(Registration, OneNoServiceErrorIsExcusedAfterAnImplicitDetach) {
    Set(Key::Driver, "EnableKDNFakeCMEERROR30ToOK", 1U);
    Start();
    Report("+ZYTerror: 1,A\r\n");
    EXPECT_THAT(Ask("AT+COPS=2\r", "+CME ERROR: 30\r", Ioctl::UnregisterFromNetwork), SucceedsWith());
    EXPECT_THAT(Ask("AT+COPS=2\r", "+CME ERROR: 30\r", Ioctl::UnregisterFromNetwork),
                FailsWith(Error::NoNetworkService));
}

}  // namespace
}  // namespace vantor::test
