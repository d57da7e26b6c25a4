#include "core/util/format.h"
#include "radio/reports.h"
#include "support/bench.h"
#include "support/sim_card.h"
#include "vantor/equipment.h"
#include "vantor/operators.h"
#include "vantor/security.h"

namespace vantor::test {
namespace {

using Commands = std::vector<std::string>;

constexpr std::string_view kAnnouncement = "\r\nAT-Command Interpreter ready\r\n";
constexpr std::string_view kRadioOn = "AT+CFUN=1\r";
constexpr std::string_view kPinEntry = "AT+CPIN=\"4711\"\r";
constexpr std::string_view kSelection = "AT+COPS=1,2,\"26201\"\r";
constexpr std::string_view kPhonebookStore = "AT+CPBS=\"FD\"\r";
constexpr std::string_view kWrongPassword = "+CME ERROR: 16\r";
constexpr std::string_view kResetLogged = "<RIL>->ResetRadioHardware. Do nothing";

const SimCard kLocked{.replies = {{"AT+CPIN?", "+CPIN: SIM PIN\r\n0\r"}}};

Commands Restoring(Commands commands) {
    std::erase_if(commands, [](const std::string& command) {
        return !IsOneOf(command, kRadioOn, kPinEntry, kSelection, kPhonebookStore);
    });
    return commands;
}

class Restart : public DriverTest {
protected:
    Restart() { Set(R"(HKEY_LOCAL_MACHINE\Software\ZYT\ATDbgLog)", "Enable", 1U); }

    // The radio is on, the SIM has been given its PIN, and the user has chosen a network and a phonebook.
    void StartInService() {
        Start();
        client.Request(Ioctl::SetEquipmentState, EquipmentState::Full);
        AnswerSimStartUp(modem, kLocked);
        client.Request(Ioctl::UnlockPhone, Password{"4711"}, OptionalPassword{});
        AnswerSimStartUp(modem);
        modem.AnswerAll(30s);
        EXPECT_THAT(Ask(kSelection, kOk, Ioctl::RegisterOnNetwork, SelectionMode::Manual,
                        OperatorNamesRecord{.params = 0x4, .numeric = "26201"}),
                    Succeeds());
        EXPECT_THAT(Ask(kPhonebookStore, kOk, Ioctl::SetPhonebookOptions, 20, 1, 2, 0, 0), Succeeds());
        client.Broadcasts();
    }

    Commands RestartModem(const SimCard& card = {}) {
        modem.Send(kAnnouncement);
        return AnswerSimStartUp(modem, card);
    }

    // That command is left unanswered.
    void RunUntil(std::string_view wanted) {
        for (std::string command; (command = modem.Next()) != wanted; modem.Send(kLocked.ReplyTo(command))) {
            ASSERT_FALSE(command.empty()) << "no " << wanted;
        }
    }

    // How often the driver has reset its own side of the line.
    static auto Resets() {
        return std::ranges::count_if(Journal(), [](const auto& line) { return line.find(kResetLogged) != line.npos; });
    }

    const Event hardwareReset = Event::Named("ZYT_RADIO_RESET", Event::AutoReset);
};

TEST_F(Restart, NoPacketContextOutlivesIt) {
    StartInService();
    modem.Send("+PCD: 2,1\r\n");
    EXPECT_EQ(Get(Key::PhoneInfo, "PCDStatus"), 2U);
    modem.Send(kAnnouncement);
    EXPECT_EQ(Get(Key::PhoneInfo, "PCDStatus"), 0U);
}

TEST_F(Restart, InTheMiddleOfTrafficEveryRequestIsAnsweredOnceAndThePhoneComesBackAsItWas) {
    StartInService();
    std::vector<HRESULT> cutOff;
    for (const Ioctl code : {Ioctl::GetSignalQuality, Ioctl::GetRegistrationStatus, Ioctl::GetPhonebookOptions}) {
        cutOff.push_back(client.Request(code));
    }
    modem.Expect("AT+CSQ\r").Reply("+CSQ: 1");
    modem.Send(kAnnouncement);
    const HRESULT meanwhile = client.Request(Ioctl::GetSignalQuality);
    const Commands commands = AnswerSimStartUp(modem, {.replies = {{"AT+CSQ", "+CSQ: 10,0\r\n0\r"}}});

    EXPECT_THAT(Restoring(commands), ElementsAre(kRadioOn, kPinEntry, kSelection, kPhonebookStore));
    EXPECT_THAT(commands, AllOf(Contains(StartsWith("AT+CLVL=")), Contains("AT+CSQ\r").Times(1)));

    std::map<HRESULT, std::vector<Record>> answers;
    std::vector<Record> broadcasts;
    while (const auto record = client.Next(1s)) {
        (record->requestId > 0 ? answers[record->requestId] : broadcasts).push_back(*record);
    }
    EXPECT_THAT(answers, SizeIs(cutOff.size() + 1));
    for (const HRESULT id : cutOff) EXPECT_THAT(answers[id], ElementsAre(FailsWith(Error::ModemRestarted)));
    EXPECT_THAT(answers[meanwhile], ElementsAre(Succeeds()));
    EXPECT_THAT(broadcasts,
                IsSupersetOf({Carries(Notify::Disconnect, 2), Carries(Notify::EquipmentState, 20, 7, 2, 2, 0x8),
                              Carries(Notify::EquipmentState, 20, 4, 0, 0, 0x1F)}));
    EXPECT_THAT(Journal(), Each(Not(HasSubstr("\"4711"))));

    EXPECT_THAT(Restoring(RestartModem()), SizeIs(4)) << "an accepted PIN serves the next restart too";
}

TEST_F(Restart, ARefusedPinIsNeverEnteredAgain) {
    for (const std::string_view refusal : {kWrongPassword, kError, std::string_view("+CME ERROR: 12\r")}) {
        SCOPED_TRACE(refusal);
        StartInService();
        // The radio's own complaint about the PIN asks for an entry as well.
        SimCard swapped = kLocked;
        swapped.replies.emplace_back(kRadioOn, "+CME ERROR: 11\r");
        swapped.replies.emplace_back(kPinEntry, refusal);
        EXPECT_THAT(RestartModem(swapped), Contains(kPinEntry).Times(1));
        for (int restart = 0; restart < 3; ++restart) EXPECT_THAT(RestartModem(swapped), Not(Contains(kPinEntry)));
    }
}

TEST_F(Restart, APinWhoseFateIsUnknownIsNotEnteredAgainEither) {
    StartInService();
    modem.Send(kAnnouncement);
    RunUntil(kPinEntry);
    EXPECT_THAT(RestartModem(kLocked), Not(Contains(kPinEntry))) << "the modem restarted over it";

    StartInService();
    modem.Send(kAnnouncement);
    RunUntil(kPinEntry);
    modem.Expect("aT\r").Reply(kWrongPassword);
    EXPECT_THAT(AnswerSimStartUp(modem, kLocked), Not(Contains(kPinEntry))) << "the refusal came late";
    EXPECT_THAT(RestartModem(kLocked), Not(Contains(kPinEntry)));
}

// The phone stays where it is registered when the network refuses a selection; the restart must not move it there.
TEST_F(Restart, OnlyASelectionThatTheModemAcceptedIsMadeAgain) {
    constexpr std::string_view kRefused = "AT+COPS=1,2,\"26203\"\r";
    StartInService();
    EXPECT_THAT(Ask(kRefused, "+CME ERROR: 30\r", Ioctl::RegisterOnNetwork, SelectionMode::Manual,
                    OperatorNamesRecord{.params = 0x4, .numeric = "26203"}),
                FailsWith(Error::NoNetworkService));
    Commands commands = RestartModem();
    EXPECT_THAT(commands, Not(Contains(kRefused)));
    EXPECT_THAT(Restoring(commands), ElementsAre(kRadioOn, kPinEntry, kSelection, kPhonebookStore));

    const HRESULT unanswered = client.Request(Ioctl::RegisterOnNetwork, SelectionMode::Manual,
                                              OperatorNamesRecord{.params = 0x4, .numeric = "26203"});
    modem.Expect(kRefused);
    commands = RestartModem();
    EXPECT_THAT(client.Completion(unanswered), FailsWith(Error::ModemRestarted));
    EXPECT_THAT(commands, Not(Contains(kRefused))) << "the restart cut the answer off";
    EXPECT_THAT(Restoring(commands), Contains(kSelection).Times(1));

    EXPECT_THAT(Ask(kRefused, kOk, Ioctl::RegisterOnNetwork, SelectionMode::Manual,
                    OperatorNamesRecord{.params = 0x4, .numeric = "26203"}),
                Succeeds());
    commands = RestartModem();
    EXPECT_THAT(commands, Contains(kRefused).Times(1));
    EXPECT_THAT(commands, Not(Contains(kSelection)));
}

TEST_F(Restart, ARadioThatWasOffStaysOff) {
    // Also when the SIM had taken the PIN that the restart before entered, but was too busy to say READY.
    const SimCard busy{.replies = {{"AT+CPIN?", "+CME ERROR: 14\r"}}};
    for (const bool simWasBusy : {false, true}) {
        SCOPED_TRACE(simWasBusy);
        StartInService();
        if (simWasBusy) {
            EXPECT_THAT(Restoring(RestartModem(busy)), Contains(kPinEntry));
        }
        client.Request(Ioctl::SetEquipmentState, EquipmentState::Minimum);
        modem.AnswerAll(10s);
        EXPECT_THAT(Restoring(RestartModem()), ElementsAre(kPhonebookStore));
    }
}

TEST_F(Restart, LeavingCardReaderModeRestoresTheSameState) {
    constexpr DWORD kEnter = 41;
    constexpr DWORD kLeave = 42;
    StartInService();
    modem.Always("AT", kOk);
    EXPECT_THAT(client.Completion(client.Request(Ioctl::DevSpecific, kEnter)), Succeeds());
    modem.Always("AT", "");

    client.Request(Ioctl::DevSpecific, kLeave);
    modem.Expect("AT@CR=0\r").Ok();
    for (const char* command : {"AT+GTKC=2\r", "AT+CREG=2\r", "AT+CGREG=1\r"}) modem.Expect(command).Ok();
    EXPECT_THAT(Restoring(AnswerSimStartUp(modem)), ElementsAre(kRadioOn, kPinEntry, kSelection, kPhonebookStore));
}

TEST_F(Restart, ASilentModemIsResetByThePlatformAndRestored) {
    StartInService();
    const HRESULT id = client.Request(Ioctl::GetSignalQuality);
    modem.Expect("AT+CSQ\r").Expect("aT\r");
    EXPECT_TRUE(hardwareReset.Wait(6s));
    EXPECT_FALSE(client.HasCompleted(id));

    modem.Send(kAnnouncement);
    EXPECT_TRUE(client.HasCompleted(id)) << "the announcement ends the wait";
    EXPECT_THAT(client.Completion(id), FailsWith(Error::TimedOut));
    EXPECT_THAT(Restoring(AnswerSimStartUp(modem)), ElementsAre(kRadioOn, kPinEntry, kSelection, kPhonebookStore));
}

TEST_F(Restart, TheResetCanBeForbidden) {
    for (const auto& [name, value] : {std::pair{"DisableRILRestartRadio", 1U}, {"RadioFlags", 0x10}}) {
        Set(Key::Driver, name, value);
        Start();
        const HRESULT id = client.Request(Ioctl::GetSignalQuality);
        modem.Expect("AT+CSQ\r").Expect("aT\r");
        EXPECT_THAT(client.Completion(id), FailsWith(Error::TimedOut));
        EXPECT_FALSE(hardwareReset.IsSet()) << name;
        Set(Key::Driver, name, 0U);
    }
}

TEST_F(Restart, TheTenSecondsAfterItDoNotDependOnTheWallClock) {
    Start();
    modem.Always("AT+CGATT?", "+CGATT: 1\r\n0\r");
    modem.Send(kAnnouncement);
    const platform::Deadline almost(9999ms);
    platform::SetSystemTime({.year = 2090, .month = 1, .day = 1});
    modem.AnswerAll();
    Advance(almost.Remaining());
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetGPRSAttached)), SucceedsWith(FALSE));
    Advance(1ms);
    const HRESULT id = client.Request(Ioctl::GetGPRSAttached);
    modem.AnswerAll();
    EXPECT_THAT(client.Completion(id), SucceedsWith(TRUE));
}

TEST_F(Restart, OnlyTheFirstReportOfNoSignalAfterItIsHidden) {
    Set(Key::Driver, "EnableRestartSkipSearchingFunction", 1U);
    StartInService();
    RestartModem();
    EXPECT_THAT(Report("@ZYTCSQ: 0\r\n"), IsEmpty());
    EXPECT_THAT(Report("@ZYTCSQ: 0\r\n"), ElementsAre(Is(Notify::SignalQuality)));
    RestartModem();
    EXPECT_THAT(Report("@ZYTCSQ: 2\r\n@ZYTCSQ: 0\r\n"), SizeIs(2));
}

TEST_F(Restart, AResetForABlockedSimWaitsForThePukStateAndTheNetworkIsSelectedAfterTheUnblocking) {
    StartInService();
    EXPECT_THAT(Report("DEBUGMSG: 7\r\n"), IsEmpty());
    EXPECT_EQ(Resets(), 1);

    Report("DEBUGMSG: 18\r\n");
    Advance(5100ms);
    EXPECT_EQ(Resets(), 1);
    Advance(100ms);
    EXPECT_EQ(Resets(), 2);

    Report("DEBUGMSG: 18\r\n");
    Ask("AT+CPIN?\r", "+CPIN: SIM PUK\r\n0\r", Ioctl::GetPhoneLockedState);
    Advance(100ms);
    EXPECT_EQ(Resets(), 3);
    client.Request(Ioctl::UnlockPhone, Password{"12345678"}, OptionalPassword{TRUE, {"4711"}});
    EXPECT_THAT(modem.AnswerAll(10s), Contains(kSelection).Times(1));
}

// The request may stand anywhere in a line, and is looked for before every report but the first few.
TEST_F(Restart, AResetRequestOwnsTheLineWhicheverLaterReportItBeginsAs) {
    Start();
    const auto request = std::ranges::find(kReports, "DEBUGMSG", &ReportRow::prefix);
    ASSERT_NE(request, kReports.end());
    for (const ReportRow& later : std::ranges::subrange(std::next(request), kReports.end())) {
        if (later.form & (ReportForm::Anywhere | ReportForm::Number)) continue;
        std::string line(later.prefix);
        if (std::ranges::count(line, '"') % 2 != 0) line += '"';  // the request is not read inside a quoted text
        line += "DEBUGMSG: 7\r\n";
        const auto before = Resets();
        Report(line);
        EXPECT_EQ(Resets(), before + 1) << line;
    }
}

TEST_F(Restart, LiftingTheLastNetworkLockResetsTheRadio) {
    Start();
    Report("@SIMLOCK: 3\r\n");
    const auto lift = [&](std::string_view reply, BYTE lock) {
        Ask(Format("AT@SIMLOCK=0,%x,11111111\r", lock), reply, Ioctl::DevSpecific, 16, BYTE{0}, Bytes(8, '1'), BYTE{8},
            lock);
        return Resets();
    };
    EXPECT_EQ(lift(kOk, 1), 0);
    EXPECT_EQ(lift(kError, 2), 0);
    EXPECT_EQ(lift(kOk, 2), 1);
}

}  // namespace
}  // namespace vantor::test
