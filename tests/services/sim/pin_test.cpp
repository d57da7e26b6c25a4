#include "core/util/format.h"
#include "core/util/strings.h"
#include "platform/data_protection.h"
#include "platform/kernel.h"
#include "support/bench.h"
#include "support/sim_card.h"
#include "vantor/calls.h"
#include "vantor/equipment.h"
#include "vantor/operators.h"
#include "vantor/security.h"

namespace vantor::test {
namespace {

constexpr OptionalPassword kNone{};
constexpr std::string_view kWrong = "+CME ERROR: 16\r";
constexpr std::string_view kModemStarted = "\r\nAT-Command Interpreter ready\r\n";
constexpr DWORD kChange = 1;
constexpr DWORD kUnblock = 2;

class Pin : public DriverTest {
protected:
    // With these the kept PIN can be seen in the registry.
    void SetUp() override {
        Set(Key::Driver, "EnableChangeSettingOnTheFly", 1U);
        Set(Key::Driver, "EnableChangeSettingOnTheFly_FakePIN", 1U);
        Set(R"(HKEY_LOCAL_MACHINE\Software\ZYT\ATDbgLog)", "Enable", 1U);
        modem.Always("AT+CGSMS", kOk);
        Start();
    }

    Record StateIs(const std::string& text) {
        return Ask("AT+CPIN?\r", "+CPIN: " + text + "\r\n0\r", Ioctl::GetPhoneLockedState);
    }

    Record Enter(const Password& code, std::string_view reply = kOk) {
        return Ask("AT+CPIN=\"" + std::string(code.text) + "\"\r", reply, Ioctl::UnlockPhone, code, kNone);
    }

    // The PIN entries that follow a restart of the modem.
    std::vector<std::string> EntriesAfterRestart(std::string_view replyToEntry) {
        modem.Send(kModemStarted);
        auto commands = AnswerSimStartUp(modem, {.replies = {{"AT+CPIN=", std::string(replyToEntry)}}});
        std::erase_if(commands, [](const std::string& command) { return !command.starts_with("AT+CPIN="); });
        return commands;
    }

    static std::string KeptPin() {
        Bytes blob = Get<Bytes>(Key::Driver, "wszCPIN").value_or(Bytes(256));
        const DWORD length = Get(Key::Driver, "wszCPIN_len").value_or(0);
        if (length == 0) {
            EXPECT_EQ(blob, Bytes(256));
            return {};
        }
        blob.resize(length);
        return AsText(platform::UnprotectData(blob, platform::ProtectionScope::System).value()).data();
    }
};

TEST_F(Pin, TheLockStateIsReportedAndPublished) {
    BringSimUp(modem, client);
    const struct {
        const char* text;
        DWORD state;
        DWORD simState;
        std::vector<DWORD> notices;
    } cases[] = {{"READY", 1, 1, {0}},   {"SIM PIN", 2, 2, {0}},       {"SIM PUK", 3, 3, {8}}, {"SIM PIN2", 7, 7, {0}},
                 {"SIM PUK2", 8, 8, {}}, {"PH-CORP PUK", 16, 16, {8}}, {"BUSY", 0, 17, {}}};
    for (const auto& row : cases) {
        EXPECT_THAT(StateIs(row.text), SucceedsWith(row.state));
        EXPECT_EQ(Get(Key::Driver, "SIMState"), row.simState);
        std::vector<DWORD> notices;
        for (const Record& notice : client.Broadcasts(Notify::SimStatus)) notices.push_back(notice.As<DWORD>());
        EXPECT_EQ(notices, row.notices) << row.text;
    }
    EXPECT_THAT(Ask("AT+CPIN?\r", "+CME ERROR: 10\r", Ioctl::GetPhoneLockedState), FailsWith(Error::SimNotInserted));
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::SimNotAccessible), Carries(Notify::SimStatus, 2)));
    Enter({"0000"}, "+CME ERROR: 12\r");
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::SimStatus, 8)));
}

TEST_F(Pin, AColdBootPretendsThatNoPinIsNeededUnlessToldOtherwise) {
    for (const DWORD honest : {0, 1}) {
        platform::model::SetColdBoot();
        Set(Key::Driver, "DisableFakeCPIN", honest);
        Start();
        EXPECT_THAT(StateIs("SIM PIN"), SucceedsWith(honest ? 2 : 1));
        EXPECT_EQ(Get(Key::Driver, "SIMState"), 2U);
    }
}

TEST_F(Pin, OtherProgramsCanFollowAnUnlock) {
    Set(Key::Driver, "EnableQLXPINMessage", 1U);
    StateIs("SIM PIN");
    const HRESULT id = client.Request(Ioctl::UnlockPhone, Password{"1234"}, kNone);
    EXPECT_EQ(Get(Key::Driver, "UnlockingPhone"), 1U);
    modem.Expect("AT+CPIN=\"1234\"\r").Ok();
    EXPECT_THAT(client.Completion(id), Succeeds());
    EXPECT_THAT(client.Broadcasts(Notify::EquipmentState),
                ElementsAre(Carries(Notify::EquipmentState, 20, 4, 0, 0, 9)));
    EXPECT_EQ(Get(Key::Driver, "UnlockingPhone"), 2U);
    EXPECT_EQ(Get(Key::Driver, "SIMState"), 1U);
    StateIs("READY");
    EXPECT_EQ(Get(Key::Driver, "UnlockingPhone"), 3U);

    Ask("AT+CLCK=\"SC\",0,\"1234\"\r", kOk, Ioctl::SetLockingStatus, LockFacility::Sim, TRUE, Password{"1234"}, 1);
    EXPECT_THAT(Journal(Kind::Program), ElementsAre("ZYTMessage.exe 95", "ZYTMessage.exe 97"));
}

TEST_F(Pin, OnlyAPinThatTheSimHasAcceptedIsKept) {
    const auto change = [&](std::string_view command, std::string_view reply, LockFacility facility, DWORD kind) {
        Ask(command, reply, Ioctl::ChangeLockingPassword, facility, kind, Password{"11"}, Password{"22"});
    };
    client.Request(Ioctl::UnlockPhone, Password{"1234"}, kNone);
    modem.Expect("AT+CPIN=\"1234\"\r");
    EXPECT_EQ(KeptPin(), "");
    modem.Ok();
    EXPECT_EQ(KeptPin(), "1234");

    StateIs("PH-NET PIN");
    Enter({"87654321"});
    Ask("AT+CLCK=\"P2\",1,\"5\"\r", kOk, Ioctl::SetLockingStatus, LockFacility::SimPin2, TRUE, Password{"5"}, 2);
    change("AT+CPIN=\"11\",\"22\",1\r", kOk, LockFacility::SimPin2, kUnblock);
    change("AT+CPWD=\"FD\",\"11\",\"22\"\r", kWrong, LockFacility::FixedDialing, kChange);
    EXPECT_EQ(KeptPin(), "1234");

    change("AT+CPIN=\"11\",\"22\",0\r", kOk, LockFacility::Sim, kUnblock);
    EXPECT_EQ(KeptPin(), "22");
    change("AT+CPWD=\"SC\",\"11\",\"22\"\r", "+CME ERROR: 12\r", LockFacility::Sim, kChange);
    EXPECT_EQ(KeptPin(), "");
    change("AT+CPIN=\"11\",\"22\"\r", kWrong, LockFacility::Sim, kUnblock);
    EXPECT_EQ(KeptPin(), "");

    Ask("AT+CPIN=\"11\",\"33\"\r", kOk, Ioctl::UnlockPhone, Password{"11"}, TRUE, Password{"33"});
    EXPECT_EQ(KeptPin(), "33");
    Ask("AT+CLCK=\"SC\",1,\"44\"\r", kOk, Ioctl::SetLockingStatus, LockFacility::Sim, TRUE, Password{"44"}, 2);
    EXPECT_EQ(KeptPin(), "44");
    EXPECT_THAT(client.Completion(client.Request(Ioctl::UnlockPhone, Password{"44"}, kNone)),
                FailsWith(Error::TimedOut));
    EXPECT_EQ(KeptPin(), "");
}

TEST_F(Pin, TheKeptPinIsEnteredAfterARestartUntilItIsRefused) {
    const auto once = ElementsAre("AT+CPIN=\"1234\"\r");
    Enter({"1234"});
    EXPECT_THAT(EntriesAfterRestart(kOk), once);

    // The second of two restarts takes the first one's entry out of the queue.
    modem.Send(kModemStarted);
    modem.Next();
    EXPECT_THAT(EntriesAfterRestart(kOk), once);

    EXPECT_THAT(EntriesAfterRestart(kWrong), once);
    EXPECT_EQ(KeptPin(), "");
    EXPECT_THAT(EntriesAfterRestart(kOk), IsEmpty());
}

// The driver's own entry counts as an unlock, also while a busy SIM has not said READY yet.
TEST_F(Pin, ThePinThatARestartEnteredIsEnteredAgainAtTheNext) {
    Enter({"7391"});
    modem.Send(kModemStarted);
    const SimCard busy{.replies = {{"AT+CPIN=", std::string(kOk)}, {"AT+CPIN?", "+CME ERROR: 14\r"}}};
    EXPECT_THAT(AnswerSimStartUp(modem, busy), Contains("AT+CPIN=\"7391\"\r"));
    EXPECT_THAT(EntriesAfterRestart(kOk), ElementsAre("AT+CPIN=\"7391\"\r"));
}

// Whatever the client is told, the SIM is on the code that the modem last accepted. 3GPP TS 27.007: "+CPWD" with
// the facility "SC" changes the PIN, and "P2" PIN2; "+CPIN" with the PUK sets the code that the SIM asks for, or
// the one that the modem's own third parameter names.
TEST_F(Pin, TheNextRestartEntersThePinThatTheSimTookLast) {
    const auto raw = [&](std::string_view text, std::string_view reply = kOk) {
        return [&, text, reply] {
            Bytes bytes(text.begin(), text.end());
            bytes.push_back(0);
            Ask(text, reply, Ioctl::DevSpecific, 51, bytes);
        };
    };
    const auto hungUpWhileDialling = [&] {
        DialRequest request{.type = CallType::Voice};
        SafeCopyA(request.number, "**04*7391*6482*6482#");
        const HRESULT dial = client.Request(Ioctl::Dial, request);
        modem.Expect("ATD**04*7391*6482*6482#;\r");
        Advance(300ms);
        const HRESULT hangUp = client.Request(Ioctl::Hangup);
        Advance(500ms);
        modem.Ok();
        EXPECT_THAT(client.Completion(dial), EndsWith(Result::CallAborted));
        modem.Expect("ATH\r").Ok();
        EXPECT_THAT(client.Completion(hangUp), Succeeds());
    };
    const struct {
        std::function<void()> change;
        std::string_view entered;
    } cases[] = {
        {hungUpWhileDialling, "6482"},
        {raw("AT+CPWD=\"SC\",\"7391\",\"6482\"\r"), "6482"},
        {raw("AT+CPIN=\"12345678\",\"6482\"\r"), "6482"},
        {raw("AT+CPIN=\"12345678\",\"6482\",0\r"), "6482"},
        {raw("AT+CPWD=\"SC\",\"7391\",\"6482\"\r", kWrong), "7391"},
        {raw("AT+CPWD=\"P2\",\"7391\",\"6482\"\r"), "7391"},
        {raw("AT+CPIN=\"12345678\",\"6482\",1\r"), "7391"},
        {raw("AT+CKPD=\"**04*7391*6482*6482#S\"\r", "+CME ERROR: 3\r"), "7391"},
        {[&] {
             StateIs("SIM PUK2");
             raw("AT+CPIN=\"12345678\",\"6482\"\r")();
         },
         "7391"},
    };
    modem.Always("AT+CLCC", kOk);
    for (const auto& [change, entered] : cases) {
        Enter({"7391"});
        change();
        EXPECT_THAT(EntriesAfterRestart(kOk), ElementsAre(Format("AT+CPIN=\"%s\"\r", entered)));
    }

    // Keys typed on the keypad (3GPP TS 27.007 +CKPD) may run the change in the phone; their OK does not say whether
    // the SIM took it, so neither code is entered.
    Enter({"7391"});
    raw("AT+CKPD=\"**04*7391*6482*6482#S\"\r")();
    EXPECT_THAT(EntriesAfterRestart(kOk), IsEmpty());
    EXPECT_THAT(Journal(), Each(Not(HasSubstr("6482"))));
}

// The modem answers in order: behind a time-out, the first final result is the change's own, and the probe's comes
// after it. Without one of its own, whether the SIM took the new PIN is not known.
TEST_F(Pin, AProbesOkIsNoAnswerToAChangeThatTimedOut) {
    constexpr std::string_view kChangeCommand = "AT+CPWD=\"SC\",\"7391\",\"6482\"\r";
    const struct {
        std::string_view lateReply;
        testing::Matcher<Record> completion;
        std::vector<std::string> entered;
    } cases[] = {
        {kWrong, FailsWith(Error::IncorrectPassword), {"AT+CPIN=\"7391\"\r"}},
        {kOk, Succeeds(), {"AT+CPIN=\"6482\"\r"}},
        {"", FailsWith(Error::TimedOut), {}},
    };
    for (const auto& [lateReply, completion, entered] : cases) {
        SCOPED_TRACE(lateReply);
        Enter({"7391"});
        Bytes text(kChangeCommand.begin(), kChangeCommand.end());
        text.push_back(0);
        const HRESULT change = client.Request(Ioctl::DevSpecific, 51, text);
        modem.Expect(kChangeCommand);
        modem.Expect("aT\r").Send(std::string(lateReply) + std::string(kOk));
        modem.AnswerMarker();
        EXPECT_THAT(client.Completion(change), completion);
        EXPECT_THAT(EntriesAfterRestart(kOk), ElementsAreArray(entered));
    }
}

// A change that times out is sent once. Its late answer comes after the probe was written, and the probe's own "0"
// behind it: the change completes with its own answer, and only an OK of its own makes the new PIN the kept one. The
// probe's OK is no answer to the change, also behind a vendor's line that no table knows.
TEST_F(Pin, OnlyTheChangesOwnLateAnswerDecidesWhichPinIsKept) {
    constexpr std::string_view kChangePin = "AT+CPWD=\"SC\",\"7391\",\"6482\"\r";
    Set(R"(HKEY_LOCAL_MACHINE\Software\Microsoft\RIL\APIInfo\93)", "Timeout", 400U);
    const struct {
        std::string_view lateAnswer;
        std::string_view between;
        ::testing::Matcher<Record> completion;
        std::string_view entered;
    } cases[] = {{kWrong, "", FailsWith(Error::IncorrectPassword), "7391"},
                 {kWrong, "^CEND: 1,0,104,16\r\n", FailsWith(Error::IncorrectPassword), "7391"},
                 {kOk, "", Succeeds(), "6482"}};
    modem.Always("AT+CLCC", kOk);
    for (const auto& [lateAnswer, between, completion, entered] : cases) {
        for (const bool inOneRead : {true, false}) {
            Enter({"7391"});
            Bytes text(kChangePin.begin(), kChangePin.end());
            text.push_back(0);
            const HRESULT id = client.Request(Ioctl::DevSpecific, 51, text);
            modem.Expect(kChangePin).Expect("aT\r");
            Advance(50ms);
            modem.Reply(std::string(lateAnswer));
            modem.Expect(kMarker);
            if (inOneRead) {
                modem.Reply(std::string(between) + "0\r" + std::string(kMarkerAnswer));
            } else {
                if (!between.empty()) modem.Reply(between);
                modem.Reply("0\r");
                modem.Reply(kMarkerAnswer);
            }
            EXPECT_THAT(client.Completion(id), completion) << lateAnswer;
            EXPECT_THAT(EntriesAfterRestart(kOk), ElementsAre(Format("AT+CPIN=\"%s\"\r", entered))) << lateAnswer;
        }
    }
}

// 3GPP TS 22.030: "**04*" changes the PIN and "**05*" unblocks it with the PUK; "**042*" and "**052*" do the
// same for PIN2, which is never kept. However the dial reaches the modem, the new PIN is kept only when it is
// accepted. A USSD string goes to the network as it stands (3GPP TS 27.007 clause 7.15): its OK changes no code.
TEST_F(Pin, APinChangedByAServiceStringIsKeptOnceTheModemAcceptsIt) {
    const auto dial = [&](std::string_view number) {
        DialRequest request{.type = CallType::Voice};
        SafeCopyA(request.number, number);
        return client.Request(Ioctl::Dial, request);
    };
    const auto raw = [&](std::string_view text) {
        Bytes bytes(text.begin(), text.end());
        bytes.push_back(0);
        return client.Request(Ioctl::DevSpecific, 51, bytes);
    };
    const struct {
        std::function<HRESULT()> request;
        std::string_view reply;
        std::string_view kept;
    } cases[] = {
        {[&] { return dial("**04*6482*1111*1111#"); }, kWrong, "6482"},
        {[&] { return client.Request(Ioctl::SendSupServiceData, u"**04*6482*5173*5173#"); }, kOk, "6482"},
        {[&] { return raw("AT+CUSD=1,\"**04*6482*5173*5173#\",15\r"); }, kOk, "6482"},
        {[&] { return raw("ATD\"**04*6482*28,46*2846#\";\r"); }, kOk, "2846"},
        {[&] { return raw("AT+CUSD=1,\"**04*2846*9999*9999#\",15\r"); }, "+CME ERROR: 16\r", "2846"},
        {[&] { return dial("**042*2846*1111*1111#"); }, kOk, "2846"},
        {[&] { return dial("**052*12345678*1111*1111#"); }, kOk, "2846"},
        {[&] { return dial("**05*12345678*3719*3719#"); }, kOk, "3719"},
    };
    modem.Always("AT+CLCC", kOk);
    Enter({"7391"});
    const HRESULT change = dial("**04*7391*6482*6482#");
    modem.Expect("ATD**04*7391*6482*6482#;\r").Ok();
    EXPECT_THAT(client.Completion(change), Succeeds());
    EXPECT_THAT(EntriesAfterRestart(kOk), ElementsAre("AT+CPIN=\"6482\"\r"));

    for (const auto& [request, reply, kept] : cases) {
        const HRESULT id = request();
        const std::string command = modem.Next();
        modem.Send(std::string(reply));
        client.Completion(id);
        EXPECT_EQ(KeptPin(), kept) << command;
    }
    EXPECT_THAT(EntriesAfterRestart(kOk), ElementsAre("AT+CPIN=\"3719\"\r"));

    // Whether the SIM took the new PIN is not known.
    EXPECT_THAT(client.Completion(dial("**04*3719*4444*4444#")), FailsWith(Error::NoReplyToDial));
    EXPECT_EQ(KeptPin(), "");
    EXPECT_THAT(Journal(), Each(AllOf(Not(HasSubstr("6482")), Not(HasSubstr("3719")))));
}

TEST_F(Pin, ACodeWhoseAnswerIsLostIsNotTriedAgain) {
    constexpr Password kCode{"1234"};
    const Bytes verify{0xA0, 0x20, 0x00, 0x01, 0x01, 0x31};
    modem.Always("aT\r", kOk);
    modem.Always(kMarker, kMarkerAnswer);
    const std::function<HRESULT()> requests[] = {
        [&] { return client.Request(Ioctl::UnlockPhone, kCode, kNone); },
        [&] { return client.Request(Ioctl::SetLockingStatus, LockFacility::Sim, TRUE, kCode, 1); },
        [&] { return client.Request(Ioctl::ChangeLockingPassword, LockFacility::SimPin2, kChange, kCode, kCode); },
        [&] { return client.Request(Ioctl::SendSimCmd, verify); }};
    for (const auto& request : requests) {
        EXPECT_THAT(client.Completion(request()), FailsWith(Error::TimedOut));
        const std::string command = modem.Next();
        EXPECT_TRUE(modem.IsSilent()) << command;
        StateIs("SIM PIN");  // an answer, so that the time-outs do not add up to a restart
    }
}

TEST_F(Pin, AnUnblockFromTheDialerMakesTheSelectionAgain) {
    Set(Key::Driver, "RegisterNWForMMIPUK", 1U);
    Set(Key::Driver, "MMI_String_from_Dialer", std::u16string(u"**05*11*22*22#"));
    Ask("AT+CPIN=\"11\",\"22\"\r", kOk, Ioctl::ChangeLockingPassword, 4, kUnblock, Password{"11"}, Password{"22"});
    modem.Expect("AT+COPS=0\r").Ok();
    EXPECT_EQ(Get<std::u16string>(Key::Driver, "MMI_String_from_Dialer"), std::nullopt);

    // The phone stays where it is when the network refuses a selection.
    Ask("AT+COPS=1,2,\"26203\"\r", "+CME ERROR: 30\r", Ioctl::RegisterOnNetwork, SelectionMode::Manual,
        OperatorNamesRecord{.params = 0x4, .numeric = "26203"});
    Set(Key::Driver, "MMI_String_from_Dialer", std::u16string(u"**05*11*22*22#"));
    Ask("AT+CPIN=\"11\",\"22\",0\r", kOk, Ioctl::ChangeLockingPassword, 4, kUnblock, Password{"11"}, Password{"22"});
    modem.Expect("AT+COPS=0\r").Ok();
}

TEST_F(Pin, AFacilityLockIsQueriedWithOrWithoutItsPassword) {
    EXPECT_THAT(Ask("AT+CLCK=\"FD\",2\r", "+CLCK: 0\r\n0\r", Ioctl::GetLockingStatus, 6, kNone), SucceedsWith(1));
    EXPECT_THAT(Ask("AT+CLCK=\"PC\",2,\"7\"\r", "+CLCK: 1\r\n0\r", Ioctl::GetLockingStatus, 10, TRUE, Password{"7"}),
                SucceedsWith(2));
    EXPECT_THAT(Ask("AT+CLCK=\"CS\",2\r", "+CLCK: 2\r\n0\r", Ioctl::GetLockingStatus, 1, kNone), FailsWith(E_FAIL));
}

TEST_F(Pin, NoInputCanChangeACommand) {
    const Password good{"1234"};
    Password unterminated;
    std::ranges::fill(unterminated.text, '1');
    std::vector<HRESULT> answers;
    for (const Password& bad : {Password{"1\"\rATD900;"}, unterminated}) {
        answers.insert(answers.end(), {client.Request(Ioctl::UnlockPhone, bad, kNone),
                                       client.Request(Ioctl::UnlockPhone, good, TRUE, bad),
                                       client.Request(Ioctl::GetLockingStatus, 4, TRUE, bad),
                                       client.Request(Ioctl::SetLockingStatus, 4, TRUE, bad, 2),
                                       client.Request(Ioctl::ChangeLockingPassword, 4, kChange, bad, good),
                                       client.Request(Ioctl::ChangeLockingPassword, 4, kUnblock, good, bad),
                                       client.Request(Ioctl::GetCallBarringStatus, 1, 0, TRUE, bad),
                                       client.Request(Ioctl::SetCallBarringStatus, 1, 0, TRUE, bad, 2),
                                       client.Request(Ioctl::ChangeCallBarringPassword, 1, good, bad),
                                       client.Request(Ioctl::ChangeCallBarringPasswordEX, 1, bad, good, good)});
    }
    answers.insert(answers.end(), {client.Request(Ioctl::GetLockingStatus, 11, kNone),
                                   client.Request(Ioctl::SetLockingStatus, 0, kNone, 1),
                                   client.Request(Ioctl::ChangeLockingPassword, 4, 3, good, good),
                                   client.Request(Ioctl::GetCallBarringStatus, 10, 0, kNone)});
    EXPECT_THAT(answers, Each(E_INVALIDARG));
    EXPECT_TRUE(modem.IsSilent());
    EXPECT_EQ(KeptPin(), "");
}

TEST_F(Pin, NoSecretReachesALogOrTheTrafficCopyNotEvenAfterATimeOut) {
    constexpr Password kSecret{"31415926"};
    const std::string imsi = "262013141592653";
    const auto askAll = [&] {
        return std::vector{client.Request(Ioctl::UnlockPhone, kSecret, TRUE, kSecret),
                           client.Request(Ioctl::GetLockingStatus, 4, TRUE, kSecret),
                           client.Request(Ioctl::SetLockingStatus, 4, TRUE, kSecret, 2),
                           client.Request(Ioctl::ChangeLockingPassword, 4, kChange, kSecret, kSecret),
                           client.Request(Ioctl::GetCallBarringStatus, 1, 0, TRUE, kSecret),
                           client.Request(Ioctl::SetCallBarringStatus, 1, 0, TRUE, kSecret, 2),
                           client.Request(Ioctl::ChangeCallBarringPassword, 1, kSecret, kSecret),
                           client.Request(Ioctl::GetUserIdentity)};
    };
    client.Completion(client.Request(Ioctl::SetDataPortOwner, TRUE));
    const HRESULT identity = askAll().back();
    AnswerSimStartUp(modem, {.imsi = imsi}, 1s);
    EXPECT_EQ(client.Completion(identity).As<UserIdentityRecord>().imsi, imsi);

    EXPECT_THAT(client.Completion(askAll().back()), FailsWith(Error::TimedOut));
    modem.Send(imsi + "\r\n0\r");
    // This time the late identity lands in the reply to another command.
    client.Request(Ioctl::GetPhoneLockedState);
    modem.Send(imsi + "\r\n0\r");

    std::vector<std::string> traffic;
    for (const Record& line : client.Broadcasts(Notify::AtTraffic))
        traffic.emplace_back(line.As<AtTrafficRecord>().text);
    EXPECT_THAT(traffic, AllOf(IsSupersetOf({"AT+CPIN", "AT+CLCK", "AT+CPWD", "<Suppressed>"}),
                               Each(Not(HasSubstr(kSecret.text)))));
    EXPECT_THAT(Journal(), AllOf(Contains(HasSubstr("timed out")), Each(Not(HasSubstr(kSecret.text)))));
}

}  // namespace
}  // namespace vantor::test
