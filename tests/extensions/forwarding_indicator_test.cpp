#include "sub_code_bench.h"
#include "support/sim_card.h"
#include "vantor/sim_files.h"
#include "vantor/supplementary.h"

namespace vantor::test {
namespace {

using ForwardingIndicator = RunningSubCodeTest;

// 144,0 is the SIM status 90 00 in decimal, a normal end. The 0 after it is the modem's numeric
// OK.
constexpr std::string_view kWritten = "+CRSM: 144,0\r\n0\r";

TEST_F(ForwardingIndicator, APlainSimGetsTheCphsFlags) {
    const Event updated = Event::Named("RIL_CFU_UPDATE_EVENT", Event::AutoReset);
    DWORD lines = 0;
    for (const std::string flags : {"55", "5A", "A5", "AA"}) {
        EXPECT_THAT(Exchange("AT+CRSM=214,28435,0,0,1," + flags + '\r', kWritten, 4249, lines),
                    SucceedsWith(16, 3, 144, 0));
        EXPECT_EQ(Get(Key::Driver, "CFU_State"), lines++);
        EXPECT_TRUE(updated.IsSet());
    }
}

// The switch has the network asked after each of the client's own changes of forwarding. The platform's mark of
// a forwarding is no such change: what the SIM has taken is the state, with the switch as without it.
class ForwardingIndicatorUnderTheQuerySwitch : public SubCodeTest, public ::testing::WithParamInterface<DWORD> {
protected:
    void SetUp() override {
        Set(Key::Driver, "EnableQueryCFUStatus", GetParam());
        Start();
    }
};

TEST_P(ForwardingIndicatorUnderTheQuerySwitch, OnlyWhatTheSimHasTakenIsPublished) {
    // IsSet takes the signal of an auto-reset event. The refusals below rely on that: the check
    // after the last accepted write has emptied the event, so a signal found later could only come
    // from a refusal.
    const Event updated = Event::Named("RIL_CFU_UPDATE_EVENT", Event::AutoReset);
    EXPECT_THAT(Exchange("AT+CRSM=214,28435,0,0,1,5A\r", kWritten, 4249, 1), Succeeds());
    EXPECT_EQ(Get(Key::Driver, "CFU_State"), 1U);
    EXPECT_TRUE(updated.IsSet());
    // 63 C2 (3GPP TS 102 221): written, after two retries.
    EXPECT_THAT(Exchange("AT+CRSM=214,28435,0,0,1,55\r", "+CRSM: 99,194\r\n0\r", 4249, 0), Succeeds());
    EXPECT_EQ(Get(Key::Driver, "CFU_State"), 0U);
    // 146,1 is 92 01, written after one retry, and counts as success too.
    EXPECT_THAT(Exchange("AT+CRSM=214,28435,0,0,1,5A\r", "+CRSM: 146,1\r\n0\r", 4249, 1), Succeeds());
    EXPECT_EQ(Get(Key::Driver, "CFU_State"), 1U);
    EXPECT_TRUE(updated.IsSet());
    // The first three are 98 04, 94 04 and 63 00 in hex. The last shares its first byte with 63 C2
    // but must not count as written, so the first byte alone does not decide.
    for (const std::string_view refusal :
         {std::string_view("+CRSM: 152,4\r\n0\r"), std::string_view("+CRSM: 148,4\r\n0\r"),
          std::string_view("+CRSM: 99,0\r\n0\r"), kError}) {
        Exchange("AT+CRSM=214,28435,0,0,1,55\r", refusal, 4249, 0);
        EXPECT_EQ(Get(Key::Driver, "CFU_State"), 1U) << refusal;
        EXPECT_FALSE(updated.IsSet()) << refusal;
    }
    // With no reply at all the driver writes aT, the request times out and the state stays as it
    // was.
    const HRESULT id = Request(4249, 0);
    modem.Expect("AT+CRSM=214,28435,0,0,1,55\r").Expect("aT\r");
    EXPECT_THAT(client.Completion(id), FailsWith(Error::TimedOut));
    EXPECT_EQ(Get(Key::Driver, "CFU_State"), 1U);
}

INSTANTIATE_TEST_SUITE_P(Switch, ForwardingIndicatorUnderTheQuerySwitch, ::testing::Values(0U, 1U),
                         [](const auto& test) { return test.param != 0 ? "On" : "Off"; });

TEST_F(ForwardingIndicator, AUsimGetsARecordForEachOfItsLines) {
    const std::string rest(28, 'F');
    const auto holds = [](const std::string& hex) { return "+CRSM: 144,0," + hex + "\r\n0\r"; };
    // Answers whatever command the driver writes for the client's read, as Next compares nothing.
    // The updates below depend on what these reads brought back.
    const auto read = [&](SimCommand command, DWORD file, DWORD p1, DWORD p2, DWORD p3, const std::string& hex) {
        client.Request(Ioctl::SendRestrictedSimCmd, command, 24, 0xF, file, p1, p2, p3);
        modem.Next();
        modem.Send(holds(hex));
    };
    // Its customer service profile offers the alternate line, and its service table EF_CFIS.
    BringSimUp(modem, client,
               {.type = 2,
                .replies = {{"AT+CRSM=192,28437", holds("000000026F15040011F0AA010200")},
                            {"AT+CRSM=176,28437", holds("0680")}}});
    modem.AnswerAll(10s);
    // Service n is bit (n - 1) % 8 of byte (n - 1) / 8, so the 01 in the seventh byte is service
    // 49, the call forwarding indication.
    read(SimCommand::ReadBinary, 0x6F38, 0, 0, 7, "00000000000001");
    // Mask 3 writes record 1 alone as long as record 2 has not been read. The 16 bytes are FF, the
    // status, and 14 more from the 28 digits of rest.
    EXPECT_THAT(Exchange("AT+CRSM=220,28619,1,4,16,FF01" + rest + '\r', kWritten, 4249, 3), Succeeds());
    EXPECT_TRUE(modem.IsSilent());

    read(SimCommand::ReadRecord, 0x6FCB, 2, 4, 16, "0200" + rest);
    // Now both records are written in turn, and the request stays open until the second is
    // answered.
    const HRESULT id = Request(4249, 2);
    modem.Expect("AT+CRSM=220,28619,1,4,16,FF00" + rest + '\r').Reply(kWritten);
    EXPECT_FALSE(client.HasCompleted(id));
    modem.Expect("AT+CRSM=220,28619,2,4,16,FF01" + rest + '\r').Reply(kWritten);
    EXPECT_THAT(client.Completion(id), Succeeds());
    EXPECT_EQ(Get(Key::Driver, "CFU_State"), 2U);

    // One refused record is enough to keep the whole old state, although the request itself
    // succeeds.
    const HRESULT refused = Request(4249, 0);
    modem.Expect("AT+CRSM=220,28619,1,4,16,FF00" + rest + '\r').Reply("+CRSM: 152,4\r\n0\r");
    modem.Expect("AT+CRSM=220,28619,2,4,16,FF00" + rest + '\r').Reply(kWritten);
    EXPECT_THAT(client.Completion(refused), Succeeds());
    EXPECT_EQ(Get(Key::Driver, "CFU_State"), 2U) << "line 1 was not written";
}

// A change of the client's that the network then leaves unanswered falls back on the last state that was known.
TEST_F(SubCodeTest, WhereTheNetworkIsAskedTheWrittenIndicatorIsTheStateUntilItAnswers) {
    Set(Key::Driver, "EnableQueryCFUStatus", 1U);
    Start();
    EXPECT_THAT(Exchange("AT+CRSM=214,28435,0,0,1,5A\r", kWritten, 4249, 1), Succeeds());
    EXPECT_EQ(Get(Key::Driver, "CFU_State"), 1U);

    // The planted 3 differs from the written 1, so reading 1 at the end shows that the driver
    // stored it again after the failed query.
    Set(Key::Driver, "CFU_State", 3U);
    Ask("AT+CCFC=0,1\r", kOk, Ioctl::SetCallForwardingStatus, ForwardingReason::Unconditional, 7, 2);
    modem.Expect("AT+CCFC=0,2\r").Reply(kError);
    EXPECT_EQ(Get(Key::Driver, "CFU_State"), 1U);
}

}  // namespace
}  // namespace vantor::test
