#include "calls_bench.h"
#include "support/sim_card.h"
#include "vantor/sim_files.h"

namespace vantor::test {
namespace {

using enum ForwardingReason;

constexpr std::string_view kCfuQuery = "AT+CCFC=0,2\r";
constexpr std::string_view kVoiceForwarded = "+CCFC: 1,1,\"555\",129\r\n0\r";

class Forwarding : public CallsTest {
protected:
    static void Dialled(std::u16string text) {
        if (!text.empty()) Set(Key::Driver, "MMI_String_from_Dialer", std::move(text));
    }

    static CallForwardingRecord To555(DWORD classes, std::optional<DWORD> time = std::nullopt) {
        return {.params = time ? 0x16U : 0x6U,
                .infoClasses = classes,
                .address = Number(u"555"),
                .noReplyTime = time.value_or(0)};
    }

    static std::optional<DWORD> State() { return Get(Key::Driver, "CFU_State"); }

    void UseLine(DWORD line) {
        Ask("AT+ALS?\r", "+ALS: " + std::to_string(line) + "\r\n0\r", Ioctl::GetCurrentAddressId);
    }
};

TEST_F(Forwarding, TheMenuMeansTheCurrentLineAndADialledStringWhatItSays) {
    constexpr Ioctl kGet = Ioctl::GetCallForwardingSettings;
    constexpr Ioctl kAdd = Ioctl::AddCallForwarding;
    constexpr Ioctl kRemove = Ioctl::RemoveCallForwarding;
    constexpr Ioctl kSwitch = Ioctl::SetCallForwardingStatus;
    const struct {
        DWORD line;
        std::u16string dialled;
        Ioctl code;
        Bytes input;
        std::string fields;
    } requests[] = {
        {0, u"", kGet, Pack(Unconditional, 0), "0,2"},
        {1, u"", kGet, Pack(Unconditional, 0), "0,2,,,89"},
        {1, u"", kGet, Pack(Busy, 1), "1,2,,,1"},
        {1, u"", kGet, Pack(Busy, 7), "1,2"},
        {1, u"*#21#", kGet, Pack(Unconditional, 0), "0,2"},
        {0, u"*#62**89#", kGet, Pack(NotReachable, 0), "3,2,,,89"},
        {0, u"*#21*89#", kGet, Pack(Unconditional, 0), "0,2"},

        {0, u"", kAdd, Pack(Unconditional, To555(1, 20)), "0,3,\"555\",129,1"},
        {1, u"", kAdd, Pack(NoReply, To555(1, 20)), "2,3,\"555\",129,89,,,20"},
        {1, u"**21*555*11#", kAdd, Pack(Unconditional, To555(1)), "0,3,\"555\",129,1"},
        {0, u"**21*555*89#", kAdd, Pack(Unconditional, To555(0)), "0,3,\"555\",129,89"},
        {0, u"**004*555*89*5#", kAdd, Pack(AllConditional, To555(0, 5)), "5,3,\"555\",129,89,,,5"},
        {0, u"**21*555*89#", kAdd, Pack(All, To555(0, 5)), "4,3,\"555\",129,,,,5"},
        {0, u"", kAdd, Pack(Busy, To555(7)), "1,3,\"555\",129,7"},

        {1, u"", kRemove, Pack(Busy, 1), "1,4,,,89"},
        {1, u"##67**11#", kRemove, Pack(Busy, 1), "1,4,,,1"},
        {0, u"##002**89#", kRemove, Pack(All, 0), "4,4,,,89"},
        {0, u"*002**89#", kRemove, Pack(All, 0), "4,4"},
        {1, u"", kRemove, Pack(All, 7), "4,4"},

        {1, u"", kSwitch, Pack(NoReply, 1, 2), "2,1,,,89"},
        {1, u"#61**11#", kSwitch, Pack(NoReply, 1, 1), "2,0,,,1"},
        {0, u"*21**89#", kSwitch, Pack(Unconditional, 0, 2), "0,1,,,89"},
        {1, u"", kSwitch, Pack(Unconditional, 16, 2), "0,1,,,16"},
    };
    Start();
    for (const auto& request : requests) {
        UseLine(request.line);
        Dialled(request.dialled);
        EXPECT_THAT(Sent(request.code, request.input), ElementsAre("AT+CCFC=" + request.fields + "\r"));
        EXPECT_THAT(client.Broadcasts(Notify::ForwardingChanged), SizeIs(request.code != kGet));
        EXPECT_FALSE(platform::registry::Query(Key::Driver, "MMI_String_from_Dialer"));
    }

    EXPECT_EQ(client.Request(kGet, 0, 1), E_INVALIDARG);
    EXPECT_EQ(client.Request(kRemove, 7, 1), E_INVALIDARG);
    EXPECT_EQ(client.Request(kSwitch, Busy, 1, 3), E_INVALIDARG);
    EXPECT_EQ(client.Request(kAdd, Busy, CallForwardingRecord{.params = 0x4, .address = Number(u"1")}), E_INVALIDARG);
    EXPECT_EQ(client.Request(kAdd, Busy, CallForwardingRecord{.params = 0x6}), E_INVALIDARG);
}

TEST_F(Forwarding, OperatorsHaveTheirOwnClassesAndMailbox) {
    Set(Key::PhoneSetting, "CFForPelmarco", 1U);
    Set(Key::Driver, "EnableCauseNoCLIEM", 1U);
    Set(Key::Driver, "CFWorkaround", 1U);
    Set(Key::Driver, "EMVMailforUser", u"555");
    Set(Key::Driver, "EMVMailforCaller", u"777");
    Start();
    EXPECT_THAT(Sent(Ioctl::SetCallForwardingStatus, Busy, 0, 2), ElementsAre("AT+CCFC=1,1,,,13\r"));
    EXPECT_THAT(Sent(Ioctl::SetCallForwardingStatus, Busy, 0, 2), ElementsAre("AT+CCFC=1,1,,,255\r"));
    EXPECT_THAT(Sent(Ioctl::AddCallForwarding, Busy, To555(0)), ElementsAre("AT+CCFC=1,3,\"555\",129,255\r"));
    EXPECT_THAT(Sent(Ioctl::AddCallForwarding, Busy, To555(1)), ElementsAre("AT+CCFC=1,3,\"777\",129,1\r"));
    Set(Key::Driver, "EMVMailforCaller", u"7\";H");
    EXPECT_EQ(client.Request(Ioctl::AddCallForwarding, Busy, To555(1)), E_INVALIDARG);
}

TEST_F(Forwarding, TheReplyGivesARecordForEachGoodLineOfTheCurrentPhoneLine) {
    constexpr std::string_view kReply =
        "+CCFC: 1,1,\"555\",129,,,20\r\n"
        "+CCFC: 1,2,\"555\"\r\n"
        "+CCFC: 1,4,\"555\",129,\"9\",128\r\n"
        "+CCFC: 0,89\r\n0\r";
    const Bytes line1 = Pack(1072, 0x17, 2, 1, Number(u"555"), Bytes(524), 20, 1072, 0xF, 2, 4, Number(u"555"),
                             SubAddress(u"9", 128), 0);
    Start();
    EXPECT_THAT(Ask("AT+CCFC=2,2\r", kReply, Ioctl::GetCallForwardingSettings, NoReply, 7), SucceedsWith(line1));
    UseLine(1);
    EXPECT_THAT(Ask("AT+CCFC=2,2\r", kReply, Ioctl::GetCallForwardingSettings, NoReply, 7),
                SucceedsWith(line1, 1072, 3, 1, 1, Bytes(1056)));
    EXPECT_EQ(State(), std::nullopt);
}

TEST_F(Forwarding, OnlyTheAnswerToTheUnconditionalQueryBecomesTheState) {
    Start();
    const Event update = Event::OpenExisting("RIL_CFU_UPDATE_EVENT").value();
    client.Request(Ioctl::GetCallForwardingSettings, Busy, 7);
    client.Request(Ioctl::GetCallForwardingSettings, Unconditional, 7);
    client.Request(Ioctl::GetCallForwardingSettings, Unconditional, 2);
    modem.Expect("AT+CCFC=1,2\r").Reply(kVoiceForwarded);
    EXPECT_FALSE(update.IsSet());
    modem.Expect(kCfuQuery).Reply(kVoiceForwarded);
    EXPECT_TRUE(update.IsSet());
    modem.Expect("AT+CCFC=0,2,,,2\r").Reply("+CCFC: 0,7\r\n0\r");
    EXPECT_EQ(State(), 1U);

    UseLine(1);
    Ask("AT+CCFC=0,2,,,89\r", "+CCFC: 0,89\r\n0\r", Ioctl::GetCallForwardingSettings, Unconditional, 0);
    EXPECT_EQ(State(), 1U) << "an answer about line 2 leaves line 1 alone";
    Ask(kCfuQuery, "+CCFC: 1,2\r\n0\r", Ioctl::GetCallForwardingSettings, Unconditional, 7);
    EXPECT_EQ(State(), 0U);
}

TEST_F(Forwarding, ASimWithTheAlternateLineHasAStateForEachLine) {
    Start();
    BringSimUp(modem, client,
               {.replies = {{"AT+CRSM=192,28437,", "+CRSM: 144,0,000000026F15040011F04401020000\r\n0\r"},
                            {"AT+CRSM=176,28437,", "+CRSM: 144,0,0680\r\n0\r"}}});
    Ask(kCfuQuery, "+CCFC: 1,1\r\n+CCFC: 1,89\r\n0\r", Ioctl::GetCallForwardingSettings, Unconditional, 7);
    EXPECT_EQ(State(), 3U);
    Ask("AT+CCFC=0,2,,,1\r", "+CCFC: 0,1\r\n0\r", Ioctl::GetCallForwardingSettings, Unconditional, 1);
    EXPECT_EQ(State(), 2U);
}

TEST_F(Forwarding, AChangeIsFollowedByAQueryWhoseAnswerGoesToTheSim) {
    Set(Key::Driver, "EnableQueryCFUStatus", 1U);
    Start();
    EXPECT_THAT(Sent(Ioctl::RemoveCallForwarding, Busy, 7), SizeIs(1));
    Ask("AT+CCFC=0,4\r", kError, Ioctl::RemoveCallForwarding, Unconditional, 7);
    EXPECT_TRUE(modem.IsSilent());

    Ask("AT+CCFC=0,1\r", kOk, Ioctl::SetCallForwardingStatus, Unconditional, 7, 2);
    modem.Expect(kCfuQuery).Reply("+CCFC: 1,1\r\n+CCFC: 1,89\r\n0\r");
    EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT+CRSM=214,28435,0,0,1,AA\r"));
    EXPECT_EQ(State(), 1U) << "this SIM has no line 2";

    Set(Key::Driver, "CFU_State", 3U);
    Ask("AT+CCFC=4,4\r", kOk, Ioctl::RemoveCallForwarding, All, 7);
    modem.Expect(kCfuQuery).Reply(kError);
    EXPECT_EQ(State(), 1U) << "the last state that was known";

    const SimCommandParameters cfis{.params = 0xF, .fileId = 28619, .p1 = 1, .p2 = 4, .p3 = 16};
    Ask("AT+CRSM=178,28619,1,4,16\r", "+CRSM: 144,0,0101FFFFFFFFFFFFFFFFFFFFFFFFFFFF\r\n0\r",
        Ioctl::SendRestrictedSimCmd, SimCommand::ReadRecord, cfis);
    Ask("AT+CCFC=0,4\r", kOk, Ioctl::RemoveCallForwarding, Unconditional, 7);
    modem.Expect(kCfuQuery).Reply("+CCFC: 0,7\r\n0\r");
    EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT+CRSM=220,28619,1,4,16,FF00FFFFFFFFFFFFFFFFFFFFFFFFFFFF\r"));
    EXPECT_EQ(State(), 0U);
}

class ForwardingFiles : public Forwarding {
protected:
    ForwardingFiles() { Set(Key::Driver, "EnableRecordCFUState", 1U); }

    // Brings up the SIM that the stored state was kept for.
    void StartWithTheSameSim(DWORD storedState) {
        Set(Key::Driver, "CFU_State", storedState);
        Set(Key::Driver, "StoredIMSI", u"2341512");
        Start();
        BringSimUp(modem, client, {.imsi = "234151200000001"});
        modem.AnswerAll();
    }

    Record DescribeMissing(DWORD file) {
        const HRESULT id = client.Request(Ioctl::GetSimRecordStatus, file);
        EXPECT_THAT(modem.Next(), StartsWith("AT+CRSM=192," + std::to_string(file)));
        modem.Reply(kError);
        return client.Completion(id);
    }

    // The bytes that a command gives without the modem.
    Bytes Emulated(SimCommand command, DWORD file, DWORD p1, DWORD p2, DWORD p3, const Bytes& data = {}) {
        const HRESULT id = client.Request(Ioctl::SendRestrictedSimCmd, command, 24, 0xF, file, p1, p2, p3, data);
        EXPECT_TRUE(modem.IsSilent());
        const Record answer = client.Completion(id);
        EXPECT_THAT(answer, Succeeds());
        return {answer.data.begin() + std::min(answer.data.size(), sizeof(RILSIMRESPONSE)), answer.data.end()};
    }
};

TEST_F(ForwardingFiles, TheSameSimGetsItsStoredStateBack) {
    StartWithTheSameSim(1);

    EXPECT_THAT(DescribeMissing(28619), SucceedsWith(20, 7, 3, 1, 16));
    EXPECT_EQ(Emulated(SimCommand::ReadRecord, 28619, 1, 4, 16), Pack(BYTE{0xFF}, BYTE{1}, Bytes(14, 0xFF)));
    EXPECT_THAT(Emulated(SimCommand::ReadBinary, 28435, 0, 0, 1), ElementsAre(0x5A));
    Emulated(SimCommand::UpdateBinary, 28435, 0, 0, 1, {0x55});
    EXPECT_THAT(Emulated(SimCommand::ReadBinary, 28435, 0, 0, 1), ElementsAre(0x55));
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetSimRecordStatus, 28435)), Succeeds());
}

TEST_F(ForwardingFiles, FlagsThatAreNoKnownStateAreReadFromTheSim) {
    StartWithTheSameSim(0);
    DescribeMissing(28435);

    // A longer read is the SIM's, and its first byte becomes the copy.
    const Bytes read = Pack(SimCommand::ReadBinary, 24, 0xF, 28435, 0, 0);
    Ask("AT+CRSM=176,28435,0,0,2\r", "+CRSM: 144,0,0000\r\n0\r", Ioctl::SendRestrictedSimCmd, read, 2);
    Ask("AT+CRSM=176,28435,0,0,1\r", "+CRSM: 144,0,00\r\n0\r", Ioctl::SendRestrictedSimCmd, read, 1);
}

TEST_F(ForwardingFiles, ForAnotherSimTheNetworkIsAskedOnceThereIsOne) {
    Set(Key::Driver, "CFU_State", 0U);
    Start();
    EXPECT_THAT(DescribeMissing(28435), FailsWith(E_FAIL));
    EXPECT_TRUE(modem.IsSilent());

    Event::OpenExisting("NetworkAcailable").value().Set();
    modem.Expect(kCfuQuery).Reply(kVoiceForwarded);
    EXPECT_EQ(State(), 1U);
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::SimDataChanged, -2)));
    EXPECT_THAT(Emulated(SimCommand::ReadBinary, 28435, 0, 0, 1), ElementsAre(0x5A));

    Start();
    DescribeMissing(28435);  // and the wait for a network does not hold the unloading up
}

}  // namespace
}  // namespace vantor::test
