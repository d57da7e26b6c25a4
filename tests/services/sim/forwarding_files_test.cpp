#include "platform/status_store.h"
#include "services/sim/sim_files_bench.h"

namespace vantor::test {
namespace {

using enum SimCommand;

const std::string kRestOfRecord(28, 'F');

class ForwardingFlags : public SimFilesTest {
protected:
    // The customer service profile of this SIM offers the alternate line.
    void StartWithTwoLines() {
        Start();
        BringSimUp(
            1, "262011234567890",
            {{"AT+CRSM=192,28437", Holds("000000026F15040011F0AA010200")}, {"AT+CRSM=176,28437", Holds("0680")}});
    }

    void ReadCff(std::string_view reply) {
        AskSim("AT+CRSM=176,28435,0,0,1\r", reply, Access(ReadBinary, 0x6F13, 0, 0, 1));
    }

    void WriteCff(const std::string& given, const std::string& sent) {
        AskSim("AT+CRSM=214,28435,0,0,2," + sent + "\r", kWritten, Access(UpdateBinary, 0x6F13, 0, 0, 2, given));
    }

    void ReadCfis(DWORD record, const std::string& flags) {
        AskSim("AT+CRSM=178,28619," + std::to_string(record) + ",4,16\r", Holds("01" + flags + kRestOfRecord),
               Access(ReadRecord, 0x6FCB, record, 4, 16));
    }

    // The client's record 1, and what goes to each record. Both answers are `reply`.
    void WriteCfis(const std::string& given, const std::string& line2, const std::string& line1,
                   std::string_view reply = kWritten) {
        const HRESULT id =
            client.Request(Ioctl::SendRestrictedSimCmd, Access(UpdateRecord, 0x6FCB, 1, 4, 16, given + kRestOfRecord));
        // A bare OK lacks the "+CRSM: " line: the line may be out of step, and the marker follows it.
        modem.Expect("AT+CRSM=220,28619,2,4,16," + line2 + kRestOfRecord + "\r").Reply(reply);
        if (reply == kOk) modem.AnswerMarker();
        modem.Expect("AT+CRSM=220,28619,1,4,16," + line1 + kRestOfRecord + "\r").Reply(reply);
        std::ignore = client.Completion(id);
        if (reply == kOk) modem.AnswerMarker();
    }

    // Both records of EF_CFIS say so, and the next write is about both lines.
    void StartWithBothLinesForwarded() {
        StartWithTwoLines();
        ReadCfis(2, "00");
        ReadCfis(1, "01");
        modem.Expect("AT+CRSM=178,28619,2,4,16\r").Reply(Holds("0201" + kRestOfRecord));
        ASSERT_EQ(State(), 3U);
        AskAboutBothLines();
    }

    // A query for all classes is about both lines.
    void AskAboutBothLines() { Ask("AT+CCFC=1,2\r", kError, Ioctl::GetCallForwardingSettings, 2, 7); }

    static std::optional<DWORD> State() { return Get(Key::Driver, "CFU_State"); }
    static DWORD Indicators() { return platform::ReadStatus(platform::StatusItem::Phone); }
};

TEST_F(ForwardingFlags, WithOneLineOnlyItsHalfOfTheCphsFlagsCounts) {
    Start();
    const Event updated = Event::Named("RIL_CFU_UPDATE_EVENT", Event::AutoReset);
    ReadCff(Holds("AA"));
    EXPECT_EQ(State(), 1U);
    EXPECT_TRUE(updated.IsSet());

    WriteCff("5577", "A577");
    EXPECT_EQ(State(), 0U);
    EXPECT_TRUE(updated.IsSet());
}

TEST_F(ForwardingFlags, NothingIsLearntFromMissingBytesOrFromAnotherFile) {
    Start();
    ReadCff(kWritten);
    ReadCff(kNotFound);
    AskSim("AT+CRSM=176,28433,0,0,1\r", Holds("5A"), Access(ReadBinary, 0x6F11, 0, 0, 1));
    AskSim("AT+CRSM=178,28619,1,4,16\r", Holds("01"), Access(ReadRecord, 0x6FCB, 1, 4, 16));
    AskSim("AT+CRSM=220,28619,1,4,16,01\r", kWritten, Access(UpdateRecord, 0x6FCB, 1, 4, 16, "01"));
    AskSim("AT+CRSM=214,28435,0,0,1\r", kWritten, Access(UpdateBinary, 0x6F13, 0, 0, 1));
    EXPECT_EQ(State(), std::nullopt);
}

TEST_F(ForwardingFlags, AWriteIsNotPublishedWhileTheNetworkIsToBeAsked) {
    Set(Key::Driver, "EnableQueryCFUStatus", 1U);
    Start();
    ReadCfis(1, "06");
    EXPECT_EQ(Indicators(), 0U);
    AskSim("AT+CRSM=220,28619,1,4,2,0107\r", kWritten, Access(UpdateRecord, 0x6FCB, 1, 4, 2, "0101"));
    EXPECT_EQ(State(), 0U);
}

TEST_F(ForwardingFlags, WithTwoLinesAWriteGoesToTheLinesOfTheLastRequest) {
    StartWithTwoLines();
    ReadCff(Holds("A5"));
    EXPECT_EQ(State(), 2U);
    WriteCff("5A", "AA");
    EXPECT_EQ(State(), 3U);

    AskAboutBothLines();
    WriteCff("A5", "55");
    EXPECT_EQ(State(), 0U);
}

TEST_F(ForwardingFlags, TheSecondRecordIsReadAndWrittenAlongWithTheFirst) {
    StartWithTwoLines();
    ReadCfis(2, "00");
    ReadCfis(1, "01");
    EXPECT_EQ(State(), 1U);
    modem.Expect("AT+CRSM=178,28619,2,4,16\r").Reply(Holds("0201" + kRestOfRecord));
    EXPECT_EQ(State(), 3U);
    EXPECT_EQ(Indicators(), 0x40000400U);

    AskAboutBothLines();
    WriteCfis("0100", "0200", "0100");
    EXPECT_EQ(State(), 0U);
}

TEST_F(ForwardingFlags, ARefusedWriteLeavesTheCopiesAndTheStateAsTheyWere) {
    StartWithBothLinesForwarded();
    for (const std::string_view refusal : {std::string_view("+CRSM: 152,4\r\n0\r"), kError, kOk}) {
        WriteCfis("0100", "0200", "0100", refusal);
        EXPECT_EQ(State(), 3U) << refusal;
    }
    Ask("AT+CCFC=1,2,,,1\r", kError, Ioctl::GetCallForwardingSettings, 2, 1);  // about line 1 only
    WriteCfis("0100", "0201", "0100");
    EXPECT_EQ(State(), 2U);

    // The CPHS flags likewise: line 2 is forwarded, and the write would forward line 1 too.
    ReadCff(Holds("A5"));
    ASSERT_EQ(State(), 2U);
    for (const std::string_view reply : {std::string_view("+CRSM: 152,4\r\n0\r"), kError, kOk, kWritten}) {
        AskSim("AT+CRSM=214,28435,0,0,1,AA\r", reply, Access(UpdateBinary, 0x6F13, 0, 0, 1, "5A"));
        if (reply == kOk) modem.AnswerMarker();
        EXPECT_EQ(State(), reply == kWritten ? 3U : 2U) << reply;
    }
}

// A USIM answers 63 Cx to a write that it made after x retries (3GPP TS 102 221).
TEST_F(ForwardingFlags, AWriteDoneAfterRetriesIsAWrite) {
    constexpr std::string_view kWrittenAfterARetry = "+CRSM: 99,193\r\n0\r";
    StartWithBothLinesForwarded();
    WriteCfis("0100", "0200", "0100", kWrittenAfterARetry);
    EXPECT_EQ(State(), 0U) << "both records are written, the driver's own of line 2 as well";

    ReadCff(Holds("A5"));
    ASSERT_EQ(State(), 2U);
    AskSim("AT+CRSM=214,28435,0,0,1,AA\r", kWrittenAfterARetry, Access(UpdateBinary, 0x6F13, 0, 0, 1, "5A"));
    EXPECT_EQ(State(), 3U);
}

}  // namespace
}  // namespace vantor::test
