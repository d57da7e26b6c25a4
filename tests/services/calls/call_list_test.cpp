#include "calls_bench.h"
#include "support/sim_card.h"

namespace vantor::test {
namespace {

class CallList : public RunningCallsTest {
protected:
    static std::vector<DWORD> Counters(std::initializer_list<std::string_view> names) {
        std::vector<DWORD> values;
        for (const auto name : names) values.push_back(Info(name).value());
        return values;
    }
};

TEST_F(CallList, EachGoodLineBecomesARecord) {
    const auto calls = List(
        "+CLCC: 1,0,0,0,1,\"+4930\",145,\"426F62\"\r\n"
        "+CLCC: 2,1,7,0,0\r\n"          // no such status
        "+CLCC: 3,1,1,0,0,\"12\"\r\n"   // a number without its type
        "+CLCC: 12,1,5,2,0,,128\r\n");  // no number
    ASSERT_THAT(calls, SizeIs(2));

    CallInfoRecord first{.params = 0x7F,
                         .callId = 1,
                         .direction = CallDirection::Outgoing,
                         .status = CallStatus::Active,
                         .callType = CallType::Voice,
                         .multiparty = TRUE,
                         .address = Number(u"4930", AddressType::International),
                         .description = u"Bob"};
    EXPECT_EQ(Pack(calls[0]), Pack(first));
    EXPECT_THAT(Pack(calls[1]), ElementsAreArray(Pack(1072, 0x1F, 12, 1, 6, 3, 0, 528, Bytes(1040))));
    EXPECT_EQ(Info("VoiceCallOnHoldCount"), 1U) << "a line counts once its mode is read";
    EXPECT_EQ(Info("LEDCount"), 3U);
    EXPECT_THAT(Ask("AT+CLCC\r", kOk, Ioctl::GetCallList), SucceedsWith());
}

TEST_F(CallList, AGarbledNameDoesNotHideTheCall) {
    const auto calls = List("+CLCC: 1,1,4,0,0,\"555\",129,\"81\"\r\n");
    const CallInfoRecord incoming{.params = 0x3F,
                                  .callId = 1,
                                  .direction = CallDirection::Incoming,
                                  .status = CallStatus::Incoming,
                                  .callType = CallType::Voice,
                                  .address = Number(u"555")};
    ASSERT_THAT(calls, SizeIs(1));
    EXPECT_EQ(Pack(calls[0]), Pack(incoming));
}

TEST_F(CallList, TheCountersFollowTheList) {
    const auto voice = [] {
        return Counters({"VoiceCallCount", "VoiceInCallCount", "VoiceOutCallCount", "VoiceActiveCallCount",
                         "VoiceCallOnHoldCount", "VoiceWaitingCallCount", "RingOut"});
    };
    const auto video = [] { return Counters({"VTCallCount", "VTInCallCount", "VTOutCallCount", "VTInCallFlash"}); };

    List("+CLCC: 1,0,0,0,0\r\n+CLCC: 2,1,1,0,0\r\n+CLCC: 3,1,5,0,0\r\n+CLCC: 4,1,4,0,0\r\n");
    EXPECT_THAT(voice(), ElementsAre(3, 2, 1, 1, 1, 1, 0));
    List("+CLCC: 1,0,3,1,0\r\n+CLCC: 2,1,5,1,0\r\n");
    EXPECT_THAT(voice(), ElementsAre(0, 0, 0, 0, 0, 0, 1));
    EXPECT_THAT(video(), ElementsAre(2, 1, 1, 1));

    modem.Send("+CRING: SYNC\r\n");
    List("");
    EXPECT_THAT(video(), Each(0));
    EXPECT_EQ(Info("RingCount"), 0U);
    EXPECT_EQ(CallStateWord(), 0U);

    EXPECT_THAT(LineIs(4), SucceedsWith(LineStatus::CallInProgress));
    EXPECT_THAT(voice(), ElementsAre(1, 1, 0, 1, 0, 0, 0)) << "a call in progress that no list has shown";
}

TEST_F(CallList, ARingingLineBlocksDiallingUntilTheRingingIsOver) {
    modem.Always("ATD", kOk);
    const auto mayDial = [&] {
        const bool accepted = client.Request(Ioctl::Dial, ToDial("1")) != E_FAIL;
        modem.AnswerAll();
        return accepted;
    };
    EXPECT_THAT(LineIs(3), SucceedsWith(LineStatus::Ringing));
    List("+CLCC: 1,1,4,0,0\r\n");
    EXPECT_FALSE(mayDial());
    List("+CLCC: 1,1,0,0,0\r\n");
    EXPECT_TRUE(mayDial());

    LineIs(3);
    EXPECT_THAT(LineIs(6), FailsWith(E_FAIL));
    EXPECT_FALSE(mayDial());
    EXPECT_THAT(LineIs(0), SucceedsWith(LineStatus::Ready));
    EXPECT_TRUE(mayDial());
}

TEST_F(CallList, AModemThatHasJustRestartedIsNotAskedForItsCalls) {
    modem.Send("AT-Command Interpreter ready\r\n");
    modem.AnswerAll();
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetCallList)), SucceedsWith());
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetLineStatus)), SucceedsWith(LineStatus::Ready));

    AnswerSimStartUp(modem);
    Advance(10s);
    EXPECT_THAT(LineIs(3), SucceedsWith(LineStatus::Ringing));
}

TEST_F(CallList, TheRadioLoggerRunsForAsLongAsThereIsACall) {
    Set(Key::Driver, "RadioFlags", 0x40000U);
    Start();
    const Event stop = Event::Named("ZYT_SONDREL_RUNNING_EVENT", Event::AutoReset);
    List("+CLCC: 1,0,2,0,0\r\n");
    List("+CLCC: 1,0,0,0,0\r\n");
    EXPECT_THAT(Journal(Kind::Program), Contains(R"(\Windows\Sondrel.exe)").Times(1));
    EXPECT_FALSE(stop.IsSet());
    List("");
    EXPECT_TRUE(stop.IsSet());
}

using DisconnectCause = RunningCallsTest;

TEST_F(DisconnectCause, IsBroadcastUnlessItIsTheModemsOwn) {
    modem.Send("+CRING: SYNC\r\n");
    Set(Key::PhoneInfo, "LEDCount", 3U);
    EXPECT_THAT(Report("@ZYTDIS: 11,\r\n"), IsEmpty());
    EXPECT_EQ(CallStateWord(), 0xA0000U);

    EXPECT_THAT(Report("@ZYTDIS: 11,5\r\n"),
                ElementsAre(Carries(Notify::DisconnectedCallId, 5), Carries(Notify::DisconnectCause, 17)));
    EXPECT_EQ(CallStateWord(), 0x20000U);
    EXPECT_EQ(Info("LEDCount"), 0U);
    EXPECT_THAT(Report("@ZYTDIS: F1\r\n"), IsEmpty());
}

TEST_F(DisconnectCause, ACallerWhoGivesUpEndsTheRingToneOnce) {
    List("+CLCC: 1,1,4,0,0\r\n");
    EXPECT_THAT(Report("@ZYTDIS: 10,1\r\n"), Contains(Carries(Notify::RingToneTerminated, 1)));
    EXPECT_THAT(Report("@ZYTDIS: 10\r\n"), ElementsAre(Carries(Notify::DisconnectCause, 16)));
}

TEST_F(DisconnectCause, OnlyAnAbnormalEndWhileRegisteredCountsAsADrop) {
    modem.Send("@ZYTDIS: 29\r\n");
    Set(Key::PhoneInfo, "RegStatus", 2U);
    modem.Send("@ZYTDIS: 10\r\n@ZYTDIS: 1F\r\n@ZYTDIS: 29\r\n");
    EXPECT_EQ(Info("NetworkDisconnectCount"), 1U);
    EXPECT_THAT(Journal(Kind::Device), Contains(HasSubstr("0x1013CFC: 1")).Times(1));
}

}  // namespace
}  // namespace vantor::test
