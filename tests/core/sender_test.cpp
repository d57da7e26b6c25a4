#include "support/bench.h"
#include "vantor/calls.h"
#include "vantor/phonebook.h"

namespace vantor::test {
namespace {

class Sending : public DriverTest {
protected:
    void SetUp() override {
        Set(Key::Driver, "DisableRILRestartRadio", 1U);
        Set(R"(HKEY_LOCAL_MACHINE\Software\ZYT\ATDbgLog)", "Enable", 1U);
    }

    HRESULT Dial() {
        modem.Always("AT+CLCC", kOk);
        return client.Request(Ioctl::Dial, DialRequest{.number = "123", .type = CallType::Voice});
    }

    // The modem never answers the request's command, and sends the late bytes while the probe waits.
    void TimeOut(HRESULT id, std::string_view command, std::string_view late) {
        modem.Expect(command);
        EXPECT_THAT(client.Completion(id), FailsWith(Error::TimedOut));
        modem.Expect("aT\r").Send(late);
    }

    static long SilentModemErrors() { return std::ranges::count(Journal(), "class 0x80000000 code 0xA007: 0"); }
};

TEST_F(Sending, ASilentModemIsProbedAndReportedAndTheRequestFails) {
    Set(R"(HKEY_LOCAL_MACHINE\Software\Microsoft\RIL\APIInfo\91)", "Timeout", 3000U);
    Start();
    const DWORD start = TickCount();
    const HRESULT id = client.Request(Ioctl::GetSignalQuality);
    modem.Expect("AT+CSQ\r").Expect("aT\r");
    EXPECT_EQ(ElapsedSince(start), 3s);
    EXPECT_THAT(client.Completion(id), FailsWith(HRESULT(0x81000057)));
    EXPECT_EQ(ElapsedSince(start), 8s);
    EXPECT_EQ(SilentModemErrors(), 1);
    EXPECT_EQ(client.Control(Ioctl::GetLastExtendedError, {}, Bytes(4)), Pack(0x40000));
}

TEST_F(Sending, AModemThatAnswersTheProbeGetsTheCommandSixTimesAtMost) {
    Start();
    const HRESULT first = client.Request(Ioctl::GetSignalQuality);
    const HRESULT second = client.Request(Ioctl::GetLineStatus);
    const HRESULT third = client.Request(Ioctl::GetLineStatus);
    for (int i = 0; i < 6; ++i) {
        modem.Expect("AT+CSQ\r").Expect("aT\r").Ok();
        modem.AnswerMarker();
    }
    EXPECT_THAT(client.Completion(first), FailsWith(Error::TimedOut));
    modem.Expect("AT+CPAS\r").Expect("aT\r").Ok();
    modem.AnswerMarker();
    EXPECT_THAT(client.Completion(second), FailsWith(Error::TimedOut));
    EXPECT_EQ(SilentModemErrors(), 2);

    modem.Expect("AT+CPAS\r").Reply("+CPAS: 0\r\n0\r");
    EXPECT_THAT(client.Completion(third), Succeeds());
}

TEST_F(Sending, ADialIsNeverSentTwiceAndUnansweredCommandsAreCounted) {
    Set(Key::Platform, "MaxTimeouts", 2U);
    Start();
    const HRESULT id = Dial();
    modem.Expect("ATD123;\r").Expect("aT\r");
    modem.Always("AT+CLCC", "");
    modem.Ok();
    modem.AnswerMarker();
    EXPECT_THAT(client.Completion(id), FailsWith(HRESULT(0x8100035B)));
    EXPECT_EQ(SilentModemErrors(), 0);

    modem.Expect("AT+CLCC\r").Expect("aT\r");
    Advance(5s);
    EXPECT_EQ(SilentModemErrors(), 2);  // the unanswered probe, and the second unanswered command
}

// A reply is given up while the modem is still sending it, and the probe's own answer comes behind its rest. Once the
// probe has some answer the marker is written, and what comes before the marker's answer is the given-up command's
// or the probe's; nothing else is written meanwhile, and the line status queued behind gets its own reply. A command
// that is sent once completes with its late reply where the bytes tell it apart; any other is sent again.
TEST_F(Sending, WhatComesBeforeTheProbesAnswerIsTheGivenUpCommandsAndNobodyElses) {
    Start();
    const std::string entry1 = "+CPBR: 1,\"555\",129,\"41\"\r\n";
    const std::string entry2 = "+CPBR: 2,\"556\",129,\"42\"\r\n";
    const auto twoEntries = [](const Record& record) {
        EXPECT_THAT(record, Succeeds());
        const auto entries = record.AsArray<PhonebookEntryRecord>();
        ASSERT_THAT(entries, SizeIs(2));
        EXPECT_EQ(Pack(entries[0].index, entries[1].index), Pack(1, 2));
    };
    const auto is = [](const ::testing::Matcher<Record>& matcher) {
        return [matcher](const Record& record) { EXPECT_THAT(record, matcher); };
    };
    const struct {
        std::function<HRESULT()> request;
        std::string command;
        std::string beforeTimeOut;
        std::vector<std::string> afterProbe;  // in reads
        std::string resentReply;              // empty if it is not sent again
        std::function<void(const Record&)> check;
    } scripts[] = {
        {[&] { return client.Request(Ioctl::GetSignalQuality); },
         "AT+CSQ\r",
         "+CSQ: 1",
         {"2,0\r\n", "0\r", "0\r"},
         "+CSQ: 12,0\r\n0\r",
         is(Succeeds())},
        {[&] { return client.Request(Ioctl::ReadPhonebookEntries, 1, 2); },
         "AT+CPBR=1,2\r",
         entry1,
         {entry2, "0\r", "0\r"},
         entry1 + entry2 + "0\r",
         twoEntries},
        {[&] { return client.Request(Ioctl::SendStoredMsg, 3, 0); },
         "AT+CMSS=3\r",
         "",
         {"+CMSS: 5\r\n", "0\r", "0\r"},
         "",
         is(SucceedsWith(5))},
        {[&] { return client.Request(Ioctl::SendStoredMsg, 3, 0); },
         "AT+CMSS=3\r",
         "+CMSS: 5\r\n",
         {"0\r", "0\r"},
         "",
         is(SucceedsWith(5))},
        // The message's OK or the probe's: which, the bytes cannot tell.
        {[&] { return client.Request(Ioctl::SendStoredMsg, 3, 0); },
         "AT+CMSS=3\r",
         "+CMSS: 5\r\n",
         {"0\r"},
         "",
         is(FailsWith(Error::TimedOut))},
        {[&] { return client.Request(Ioctl::SendStoredMsg, 3, 0); },
         "AT+CMSS=3\r",
         "",
         {"0\r", "0\r", "0\r"},
         "",
         is(FailsWith(Error::TimedOut))},
    };
    for (const auto& script : scripts) {
        for (const bool inOneRead : {true, false}) {
            const HRESULT id = script.request();
            const HRESULT behind = client.Request(Ioctl::GetLineStatus);
            modem.Expect(script.command).Reply(script.beforeTimeOut);
            modem.Expect("aT\r");
            std::string all;
            bool answered = false;  // the probe has some answer: the marker follows
            for (const std::string& bytes : script.afterProbe) {
                all += bytes;
                if (!answered) {
                    EXPECT_TRUE(modem.IsSilent()) << script.command << " before " << bytes;
                }
                if (!inOneRead) modem.Reply(bytes);
                answered = answered || bytes.ends_with("0\r");
            }
            if (inOneRead) modem.Reply(all);
            modem.Expect(kMarker);
            EXPECT_TRUE(modem.IsSilent()) << script.command;
            modem.Reply(kMarkerAnswer);
            if (!script.resentReply.empty()) modem.Expect(script.command).Reply(script.resentReply);
            script.check(client.Completion(id));
            modem.Expect("AT+CPAS\r").Reply("+CPAS: 4\r\n0\r");
            EXPECT_THAT(client.Completion(behind), SucceedsWith(LineStatus::CallInProgress)) << script.command;
            EXPECT_TRUE(modem.IsSilent()) << script.command;
        }
    }
}

// Leaving the network is answered OK at once when the modem does not confirm it in time, but its late confirmation
// must not answer the next command: the marker is written at once, and the line is in step at its answer.
TEST_F(Sending, ALateConfirmationOfLeavingTheNetworkAnswersNoOtherCommand) {
    Start();
    for (const bool confirmed : {true, false}) {
        const HRESULT id = client.Request(Ioctl::UnregisterFromNetwork);
        modem.Expect("AT+COPS=2\r");
        EXPECT_THAT(client.Completion(id), Succeeds());
        const HRESULT behind = client.Request(Ioctl::GetLineStatus);
        modem.Expect(kMarker);
        if (confirmed) modem.Reply("0\r");
        EXPECT_TRUE(modem.IsSilent());
        modem.Reply(kMarkerAnswer);
        modem.Expect("AT+CPAS\r").Reply("+CPAS: 4\r\n0\r");
        EXPECT_THAT(client.Completion(behind), SucceedsWith(LineStatus::CallInProgress)) << confirmed;
        EXPECT_TRUE(modem.IsSilent());
    }
    EXPECT_EQ(SilentModemErrors(), 0);
}

TEST_F(Sending, ATimeOutKeepsAnUnloggedCommandAndALateSecretOutOfTheLogs) {
    Start();
    TimeOut(client.Request(Ioctl::SendDTMF, "97531"), "AT+VTS=9;+VTS=7;+VTS=5;+VTS=3;+VTS=1\r", "262019876543210\r\n");
    Ask("AT+CSQ\r", "262019876543210\r\n0\r", Ioctl::GetSignalQuality);

    EXPECT_THAT(Journal(), AllOf(Contains("<RIL>Cmd timed out: "), Contains("class 0x1 code 0x6010: 28")));
    EXPECT_THAT(Journal(), Each(AllOf(Not(HasSubstr("VTS")), Not(HasSubstr("9876543210")))));
}

// A modem that echoes gives back the whole line, also what it ignored before "AT".
TEST_F(Sending, ALateEchoIsReadFromItsFirstAtLikeTheCommandItself) {
    Start();
    TimeOut(client.Request(Ioctl::SendDTMF, "1"), "AT+VTS=1\r",
            "AAT+CPIN=\"2468\"\r\n\tat+clck=\"SC\",1,\"2468\"\r\n xAtD**04*2468*1357*1357#;\r\n");
    Ask("AT+CSQ\r", "+CSQ: 1,2\r\n0\r", Ioctl::GetSignalQuality);
    EXPECT_THAT(Journal(),
                AllOf(Contains(StartsWith("class 0x1 code 0xC: <Suppressed>")).Times(3), Each(Not(HasSubstr("2468")))));
}

TEST_F(Sending, AnUnloggedReplyThatAConnectCutsShortStaysOutOfTheLogs) {
    Start();
    EXPECT_THAT(Ask("AT+VTS=9\r", "+VTS: 97531\r\n1\r", Ioctl::SendDTMF, "9"), Succeeds());
    EXPECT_THAT(Journal(), AllOf(Contains("class 0x1 code 0xC: <Suppressed>"), Each(Not(HasSubstr("97531")))));
}

TEST_F(Sending, AModemThatTakesNoBytesMakesTheCommandTimeOut) {
    Start();
    modem.Line().Stall(true);
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetSignalQuality)), FailsWith(Error::TimedOut));
    modem.Line().Stall(false);
    EXPECT_THAT(Ask("AT+CPAS\r", "+CPAS: 0\r\n0\r", Ioctl::GetLineStatus), Succeeds());
}

TEST_F(Sending, WhileADialWaitsASecondIsTurnedAwayAndAHangUpAbortsIt) {
    Start();
    const HRESULT first = Dial();
    modem.Expect("ATD123;\r");
    EXPECT_THAT(client.Completion(Dial()), EndsWith(Result::NoCarrier));

    const HRESULT hangUp = client.Request(Ioctl::Hangup);
    EXPECT_TRUE(modem.IsSilent());
    modem.Ok();
    EXPECT_THAT(client.Completion(first), EndsWith(Result::CallAborted));
    modem.Expect("ATH\r").Ok();
    EXPECT_THAT(client.Completion(hangUp), Succeeds());
}

TEST_F(Sending, AQueueFullOfRequestsCannotKeepTheInitialisationOut) {
    Start();
    client.Request(Ioctl::SetEquipmentState, 2);
    modem.Expect("AT+GTKC=2\r").Ok();
    modem.Expect("AT+CFUN=1\r");
    HRESULT last = 0;
    const platform::Thread flood("flood", [&] {
        for (int i = 0; i < 150; ++i) last = client.Request(Ioctl::GetCurrentSystemType);
    });
    Settle();
    modem.Ok();
    modem.Expect("ATE0\r").Ok();
    modem.AnswerAll(3s);
    EXPECT_THAT(client.Completion(last), Succeeds());
}

}  // namespace
}  // namespace vantor::test
