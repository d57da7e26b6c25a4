#include <deque>
#include <random>
#include <set>

#include "core/api.h"
#include "core/util/format.h"
#include "support/bench.h"
#include "vantor/calls.h"
#include "vantor/equipment.h"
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

// The modem answers each command 50 ms after it, and some of its answers come after a time-out of 400 ms.
class LineInStep : public RunningDriverTest {
protected:
    static constexpr Milliseconds kAnswerTime = 50ms;
    static constexpr std::string_view kTwoEntries = "+CPBR: 1,\"555\",129,\"41\"\r\n+CPBR: 2,\"556\",129,\"42\"\r\n0\r";

    void SetUp() override {
        for (const Api api : {Api::SetDialedIdStatus, Api::Hangup, Api::GetLineStatus, Api::ReadPhonebookEntries,
                              Api::GetSignalQuality, Api::UnregisterFromNetwork, Api::SetGPRSContextActivated}) {
            Set(Format(R"(HKEY_LOCAL_MACHINE\Software\Microsoft\RIL\APIInfo\%d)", Raw(api)), "Timeout", 400U);
        }
        Set(Key::Driver, "DisableRILRestartRadio", 1U);
        RunningDriverTest::SetUp();
    }

    // The modem's answer to that command, in its time.
    void Answer(std::string_view command, std::string_view reply) {
        modem.Expect(command);
        Advance(kAnswerTime);
        modem.Reply(reply);
    }

    // The bytes in one read, or each in its own.
    void Send(const std::vector<std::string_view>& reads, bool inOneRead) {
        std::string all;
        for (const std::string_view bytes : reads) all += bytes;
        if (inOneRead) return modem.Reply(all);
        for (const std::string_view bytes : reads) modem.Reply(bytes);
    }

    static void HasTwoEntries(const Record& record) {
        EXPECT_THAT(record, Succeeds());
        const auto entries = record.AsArray<PhonebookEntryRecord>();
        ASSERT_THAT(entries, SizeIs(2));
        EXPECT_EQ(Pack(entries[0].index, entries[1].index), Pack(1, 2));
    }

    static LONG Strength(const Record& record) { return record.As<SignalQualityRecord>().strength; }

    static long SilentModemErrors() { return std::ranges::count(Journal(), "class 0x80000000 code 0xA007: 0"); }
};

// A refusal that comes only after the probe, and the probe's answer behind it: whatever the delay, both are read
// before the marker's answer, the setting is sent again and fails, and the read behind it gets its own entries.
TEST_F(LineInStep, ALateRefusalAndTheProbesLateAnswerAreReadBeforeTheMarkersAnswer) {
    for (const Milliseconds probeAnswerAfter : {350ms, 500ms, 650ms, 2000ms}) {
        for (const bool inOneRead : {true, false}) {
            const HRESULT setting = client.Request(Ioctl::SetDialedIdStatus, 2);
            const HRESULT read = client.Request(Ioctl::ReadPhonebookEntries, 1, 5);
            modem.Expect("AT+COLP=1\r").Expect("aT\r");
            Advance(kAnswerTime);
            modem.Reply("+CME ERROR: 3\r");
            modem.Expect(kMarker);
            Advance(probeAnswerAfter);
            Send({"0\r", "+CMEE: 1\r\n", "0\r"}, inOneRead);
            Answer("AT+COLP=1\r", "+CME ERROR: 3\r");
            EXPECT_THAT(client.Completion(setting), FailsWith(Error::OperationNotAllowed))
                << probeAnswerAfter.count() << " ms, in one read " << inOneRead;
            Answer("AT+CPBR=1,5\r", kTwoEntries);
            HasTwoEntries(client.Completion(read));
            EXPECT_TRUE(modem.IsSilent());
        }
    }
    EXPECT_EQ(SilentModemErrors(), 0);
}

// A hang-up answered by its call's end alone: its own OK is awaited for a second from the last end of a call, and
// then the marker shows where the line is, also when that OK comes later still.
TEST_F(LineInStep, AHangUpsOwnResultIsReadBeforeTheMarkersAnswerAndNoQueryBehindTakesIt) {
    for (const bool inOneRead : {true, false}) {
        const HRESULT hangUp = client.Request(Ioctl::Hangup);
        const HRESULT first = client.Request(Ioctl::GetSignalQuality);
        const HRESULT second = client.Request(Ioctl::GetSignalQuality);
        modem.Expect("ATH\r").Reply("3\r");
        EXPECT_THAT(client.Completion(hangUp), Succeeds());
        const DWORD start = TickCount();
        modem.Expect(kMarker);
        EXPECT_EQ(ElapsedSince(start), 1s);
        Advance(100ms);
        Send({"0\r", kMarkerAnswer}, inOneRead);
        Answer("AT+CSQ\r", "+CSQ: 17,0\r\n0\r");
        Answer("AT+CSQ\r", "+CSQ: 18,0\r\n0\r");
        const LONG firstStrength = Strength(client.Completion(first));
        EXPECT_EQ(firstStrength, -65) << inOneRead;
        EXPECT_NE(Strength(client.Completion(second)), firstStrength);
    }

    // Two calls end half a second apart: the wait counts from the second, and the OK 0.52 s after it is the hang-up's.
    const HRESULT hangUp = client.Request(Ioctl::Hangup);
    const HRESULT line = client.Request(Ioctl::GetLineStatus);
    modem.Expect("ATH\r").Reply("3\r");
    Advance(500ms);
    modem.Reply("3\r");
    Advance(520ms);
    EXPECT_TRUE(modem.IsSilent());
    modem.Reply("0\r");
    EXPECT_THAT(client.Completion(hangUp), Succeeds());
    Answer("AT+CPAS\r", "+CPAS: 4\r\n0\r");
    EXPECT_THAT(client.Completion(line), SucceedsWith(LineStatus::CallInProgress));
    EXPECT_TRUE(modem.IsSilent());
}

// Leaving the network and deactivating a context that is not up are answered OK at their time-outs. Their own OK
// comes 0.65 s after the command: the marker, written at once, tells that it was theirs.
TEST_F(LineInStep, AnExcusedTimeOutIsFollowedByTheMarkerAtOnce) {
    const struct {
        std::function<HRESULT()> request;
        std::string command;
    } cases[] = {{[&] { return client.Request(Ioctl::SetGPRSContextActivated, 1, FALSE); }, "AT+CGACT=0,1\r"},
                 {[&] { return client.Request(Ioctl::UnregisterFromNetwork); }, "AT+COPS=2\r"}};
    for (const auto& [request, command] : cases) {
        for (const bool inOneRead : {true, false}) {
            const HRESULT id = request();
            const HRESULT line = client.Request(Ioctl::GetLineStatus);
            const HRESULT read = client.Request(Ioctl::ReadPhonebookEntries, 1, 5);
            modem.Expect(command);
            const DWORD start = TickCount();
            EXPECT_THAT(client.Completion(id), Succeeds()) << command;
            modem.Expect(kMarker);
            EXPECT_EQ(ElapsedSince(start), 400ms) << command;
            Advance(250ms);
            Send({"0\r", kMarkerAnswer}, inOneRead);
            Answer("AT+CPAS\r", "+CPAS: 4\r\n0\r");
            EXPECT_THAT(client.Completion(line), SucceedsWith(LineStatus::CallInProgress)) << command;
            Answer("AT+CPBR=1,5\r", kTwoEntries);
            HasTwoEntries(client.Completion(read));
            EXPECT_TRUE(modem.IsSilent());
        }
    }
    EXPECT_EQ(SilentModemErrors(), 0);
}

// A modem with its echo on repeats the probe and the marker. Those lines answer nothing: the only final result before
// the marker's answer is the probe's, so the message, which is sent once, has no late reply of its own.
TEST_F(LineInStep, TheEchoOfTheProbeOrTheMarkerIsNoLineOfAReply) {
    for (const bool inOneRead : {true, false}) {
        const HRESULT message = client.Request(Ioctl::SendStoredMsg, 3, 0);
        const HRESULT line = client.Request(Ioctl::GetLineStatus);
        modem.Expect("AT+CMSS=3\r").Expect("aT\r");
        modem.Reply("aT\r0\r");
        modem.Expect(kMarker);
        Send({"AT+CMEE?\r", "+CMEE: 1\r\n", "0\r"}, inOneRead);
        EXPECT_THAT(client.Completion(message), FailsWith(Error::TimedOut));
        Answer("AT+CPAS\r", "+CPAS: 4\r\n0\r");
        EXPECT_THAT(client.Completion(line), SucceedsWith(LineStatus::CallInProgress));
    }
    EXPECT_EQ(SilentModemErrors(), 0);
}

// Once the owed result has come, or the marker has answered, nothing is awaited: a line that no table knows is
// dropped then, and never joins the reply to a request made two seconds later.
TEST_F(LineInStep, AnUnknownLineWhileNothingIsAwaitedJoinsNoLaterReply) {
    const HRESULT hangUp = client.Request(Ioctl::Hangup);
    modem.Expect("ATH\r").Reply("3\r");
    EXPECT_THAT(client.Completion(hangUp), Succeeds());
    Advance(200ms);
    modem.Reply("^CEND: 1,0,104,16\r\n");
    modem.AnswerMarker();
    Advance(2s);
    EXPECT_THAT(Ask("AT+CPAS\r", "+CPAS: 4\r\n0\r", Ioctl::GetLineStatus), SucceedsWith(LineStatus::CallInProgress));

    const HRESULT leave = client.Request(Ioctl::UnregisterFromNetwork);
    modem.Expect("AT+COPS=2\r");
    EXPECT_THAT(client.Completion(leave), Succeeds());
    modem.Expect(kMarker);
    modem.Reply("0\r");
    modem.Reply(kMarkerAnswer);
    modem.Reply("+CIEV: 2,0\r\n");
    Advance(2s);
    EXPECT_THAT(Ask("AT+CPAS\r", "+CPAS: 4\r\n0\r", Ioctl::GetLineStatus), SucceedsWith(LineStatus::CallInProgress));
    EXPECT_TRUE(modem.IsSilent());
}

// A repeated OK takes the place of the read's reply, and the read's entries then come to the line status behind it.
// That reply is not the line status's own: the status fails, and the next write goes behind the marker, so the
// requests after it get their own replies again.
TEST_F(LineInStep, AStrayFinalSpoilsOneReplyAtMost) {
    const HRESULT status = client.Request(Ioctl::GetLineStatus);
    const HRESULT signal = client.Request(Ioctl::GetSignalQuality);
    const HRESULT read = client.Request(Ioctl::ReadPhonebookEntries, 1, 5);
    const HRESULT spoilt = client.Request(Ioctl::GetLineStatus);
    const HRESULT after = client.Request(Ioctl::GetSignalQuality);
    Answer("AT+CPAS\r", "+CPAS: 4\r\n0\r");
    EXPECT_THAT(client.Completion(status), SucceedsWith(LineStatus::CallInProgress));
    Answer("AT+CSQ\r", "+CSQ: 17,0\r\n0\r");
    EXPECT_EQ(Strength(client.Completion(signal)), -65);
    modem.Expect("AT+CPBR=1,5\r");
    Advance(kAnswerTime);
    modem.Reply("0\r");
    EXPECT_THAT(client.Completion(read), Succeeds()) << "the bytes cannot tell the stray OK from the read's own";
    modem.Expect("AT+CPAS\r").Reply(kTwoEntries);
    EXPECT_THAT(client.Completion(spoilt), FailsWith(E_FAIL));
    modem.Expect(kMarker);
    Advance(kAnswerTime);
    modem.Reply("+CPAS: 4\r\n0\r");
    modem.Reply(kMarkerAnswer);
    Answer("AT+CSQ\r", "+CSQ: 18,0\r\n0\r");
    EXPECT_NE(Strength(client.Completion(after)), -65);
    EXPECT_TRUE(modem.IsSilent());
}

// A modem that answers every line in order, each answer with a value of its own, some of them past the time-out and
// each in pieces, while three clients have requests queued. No request completes with another command's answer: a
// read that succeeds has its own entry and nothing else, a query a value that the modem gave to such a query. At the
// end the line is in step: the next request gets its own answer at once.
TEST_F(LineInStep, InOrderAnswersLateAtRandomNeverCompleteAnotherRequest) {
    struct Due {
        std::string bytes;
        DWORD at = 0;
    };
    struct Asked {
        Client* by = nullptr;
        HRESULT id = 0;
        DWORD index = 0;  // of the entry that a read asks for; 0 for a signal query
    };
    constexpr DWORD kRequestsPerClient = 4;
    std::array<Client, 2> others;
    for (Client& other : others) ASSERT_TRUE(other.Open(*library, context));
    const std::array<Client*, 3> clients = {&client, &others[0], &others[1]};
    const auto entry = [](DWORD index) { return Format("+CPBR: %u,\"%u\",129,\"e\"\r\n", index, 5550 + index); };

    DWORD firstIndex = 1;
    for (const unsigned seed : {1U, 2U, 3U, 4U, 5U, 6U, 7U, 8U}) {
        std::mt19937 random(seed);
        const auto below = [&](DWORD limit) { return static_cast<DWORD>(random() % limit); };
        std::vector<Asked> asked;
        for (DWORD round = 0; round < kRequestsPerClient; ++round) {
            for (Client* by : clients) {
                if (below(3) == 0) {
                    asked.push_back({by, by->Request(Ioctl::GetSignalQuality)});
                } else {
                    const DWORD index = firstIndex++;
                    asked.push_back({by, by->Request(Ioctl::ReadPhonebookEntries, index, index), index});
                }
            }
        }

        std::deque<Due> modemOwes;
        std::set<LONG> strengthsGiven;
        DWORD signal = 0;
        const auto answer = [&](const std::string& command) -> std::string {
            if (command == kMarker) return std::string(kMarkerAnswer);
            if (command == "AT+CSQ\r") {
                signal = 3 + (signal + 4) % 28;                              // readings from 3 to 30,
                strengthsGiven.insert(-99 + 2 * static_cast<LONG>(signal));  // each 2 dB above -99 dBm
                return Format("+CSQ: %u,0\r\n0\r", signal);
            }
            DWORD first = 0;
            DWORD last = 0;
            if (std::sscanf(command.c_str(), "AT+CPBR=%u,%u\r", &first, &last) == 2) return entry(first) + "0\r";
            return std::string(kOk);  // the probe, and whatever else comes
        };
        const auto listen = [&] {
            while (!modem.IsSilent()) {
                const std::string reply = answer(modem.Next());
                const DWORD delay = below(10) < 7 ? 20 + below(80) : 300 + below(500);
                DWORD at = std::max(TickCount() + delay, modemOwes.empty() ? 0 : modemOwes.back().at);
                for (std::size_t from = 0; from < reply.size(); at += below(30)) {
                    const std::size_t piece = 1 + below(static_cast<DWORD>(reply.size() - from));
                    modemOwes.push_back({reply.substr(from, piece), at});
                    from += piece;
                }
            }
        };
        const auto allCompleted = [&] {
            return std::ranges::all_of(asked,
                                       [](const Asked& request) { return request.by->HasCompleted(request.id); });
        };
        for (listen(); !modemOwes.empty() || !allCompleted(); listen()) {
            if (modemOwes.empty()) {
                Advance(100ms);
                continue;
            }
            const DWORD now = TickCount();
            if (modemOwes.front().at > now) Advance(Milliseconds(std::min<DWORD>(modemOwes.front().at - now, 25)));
            while (!modemOwes.empty() && modemOwes.front().at <= TickCount()) {
                modem.Reply(modemOwes.front().bytes);
                modemOwes.pop_front();
            }
        }

        for (const Asked& request : asked) {
            const Record record = request.by->Completion(request.id);
            if (record.code != Raw(Result::Ok)) continue;
            if (request.index == 0) {
                EXPECT_THAT(strengthsGiven, Contains(Strength(record))) << "seed " << seed;
                continue;
            }
            const auto entries = record.AsArray<PhonebookEntryRecord>();
            ASSERT_THAT(entries, SizeIs(1)) << "seed " << seed << ", entry " << request.index;
            EXPECT_EQ(entries[0].index, request.index) << "seed " << seed;
        }
        const DWORD index = firstIndex++;
        const Record inStep = Ask(Format("AT+CPBR=%u,%u\r", index, index), entry(index) + "0\r",
                                  Ioctl::ReadPhonebookEntries, index, index);
        ASSERT_THAT(inStep.AsArray<PhonebookEntryRecord>(), SizeIs(1)) << "seed " << seed;
        EXPECT_EQ(inStep.AsArray<PhonebookEntryRecord>()[0].index, index) << "seed " << seed;
        EXPECT_TRUE(modem.IsSilent()) << "seed " << seed;
    }
}

}  // namespace
}  // namespace vantor::test
