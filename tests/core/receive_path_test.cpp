#include "support/bench.h"
#include "vantor/calls.h"
#include "vantor/phonebook.h"

namespace vantor::test {
namespace {

class Receiving : public RunningDriverTest {
protected:
    Record AskLineStatus(std::string_view reply) { return Ask("AT+CPAS\r", reply, Ioctl::GetLineStatus); }

    static auto Zone(DWORD value) { return Carries(Notify::HomeZone, value); }
};

TEST_F(Receiving, FinalResultsAndExtendedErrors) {
    const std::pair<std::string_view, DWORD> errors[] = {
        {"4\r", 0x80004005},
        {"\r\nERROR\r\n", 0x80004005},
        {"+CME ERROR: 13\r", 0x8100020C},
        {"\r\n+CME ERROR: 107\r\n", 0x81000E63},
        {"+CPAS: 0\r\n+CME ERROR: 154\r", 0x8100020E},
        {"noise+CME ERROR: 512\r\n", 0x81000057},
        {"+CME ERROR: 999\r", 0x80004005},
        {"+CMS ERROR: 21\r", 0x81000B42},
        {"+EXT ERROR: 7\r", 0x81000819},
        {"+CPAS: 0,\"1ADC2\"\r\n4\r", 0x80004005},
        {"+EXT ERROR: -1\r", 0x81000704},
    };
    for (const auto& [reply, error] : errors) EXPECT_THAT(AskLineStatus(reply), FailsWith(error)) << reply;
    EXPECT_EQ(client.Control(Ioctl::GetLastExtendedError, {}, Bytes(4)), Pack(0x1FFFF));

    for (const char* reply :
         {"+CPAS: 0\r\n0\r", "\r\n+CPAS: 0\r\n\r\nOK\r\n", "+CPAS: 0\r\n0\r\n\r\n0\r", "+CPAS: 0\r\nADC 7\r\n4\r"}) {
        EXPECT_THAT(AskLineStatus(reply), SucceedsWith(1)) << reply;
    }
}

TEST_F(Receiving, AnyChunkingGivesTheSameResult) {
    const std::string stream = "\r\n+CHZ: 1\r\njunk\r\n+CHZ: zz\r\n\n\r[WCDMA] text\r\n@ZYTDIS: 11,5\r\n+CHZ: 2\r\n";
    for (const std::size_t size : {1, 2, 3, 7, 1000}) {
        for (std::size_t at = 0; at < stream.size(); at += size) modem.Send(stream.substr(at, size));
        EXPECT_THAT(client.Broadcasts(),
                    ElementsAre(Zone(1), Carries(Notify{0x8000002A}, 5), Carries(Notify{0x80000035}, 17), Zone(2)))
            << size;
    }
}

TEST_F(Receiving, AReportInsideAReplyIsSeenAndLeavesTheReplyWhole) {
    EXPECT_THAT(AskLineStatus("+CHZ: bad line\r\n+CPAS: 3\r\n\r\n+CHZ: 1\r\n3\r+ZYT_DEACT\r\n0\r"), SucceedsWith(3));
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Zone(1), Carries(Notify::Disconnect, 2), Carries(Notify{0x40004}, 3)));

    EXPECT_THAT(AskLineStatus("+CPAS: 3\r\n+CHZ: 2\r\n+CME ERROR: 3\r"), FailsWith(Error::OperationNotAllowed));
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Zone(2)));
}

TEST_F(Receiving, TextInQuotesIsNeverTakenForAResult) {
    EXPECT_THAT(AskLineStatus("+ZYTCUSD: \"+CME ERROR: 3\"\r\n+CPAS: 0\r\n0\r"), SucceedsWith(1));
    EXPECT_THAT(client.Broadcasts(),
                ElementsAre(Carries(Notify::VendorUssd, Blob::OfArray(std::string("+CME ERROR: 3")))));
}

TEST_F(Receiving, ALineWithoutEndIsDroppedWithItsTail) {
    EXPECT_THAT(Report(std::string(65 * 1024, 'x') + "+CHZ: 1\r\n+CHZ: 2\r\n"), ElementsAre(Zone(2)));
}

// The modem has sent "+CSQ: 1" when the driver gives up on its answer. The rest comes before the next command, or
// never.
TEST_F(Receiving, AfterAReplyIsGivenUpTheNextCommandGetsItsOwnWholeReply) {
    Set(Key::Driver, "DisableRILRestartRadio", 1U);
    const auto giveUpOnSignal = [&](std::string_view lateRest) {
        EXPECT_THAT(Ask("AT+CSQ\r", "+CSQ: 1", Ioctl::GetSignalQuality), FailsWith(Error::TimedOut));
        modem.Expect("aT\r").Reply(lateRest);
    };
    for (const std::string_view lateRest : {"", "2,0\r\n0\r"}) {
        giveUpOnSignal(lateRest);
        EXPECT_THAT(AskLineStatus("+CPAS: 4\r\n0\r"), SucceedsWith(4));

        giveUpOnSignal(lateRest);
        const auto entries = Ask("AT+CPBR=1,2\r", "+CPBR: 1,\"555\",129,\"41\"\r\n+CPBR: 2,\"556\",129,\"42\"\r\n0\r",
                                 Ioctl::ReadPhonebookEntries, 1, 2)
                                 .AsArray<PhonebookEntryRecord>();
        ASSERT_THAT(entries, SizeIs(2));
        EXPECT_EQ(Pack(entries[0].index, entries[1].index), Pack(1, 2));
    }
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(Receiving, ResultCodesThatAnswerNoCommand) {
    EXPECT_THAT(Report("2\r"), ElementsAre(Carries(Notify::Ring, 32, 1, Bytes(24))));
    EXPECT_THAT(Report("3\r+++3\r"), ElementsAre(Carries(Notify::Disconnect, 2), Carries(Notify::Disconnect, 2)));
    EXPECT_THAT(Report("7\r"), ElementsAre(Carries(Notify{0x8000000C}), Carries(Notify::Disconnect, 4)));
    EXPECT_THAT(Report("0\r4\r9\r4294967298\r"), IsEmpty());
    EXPECT_THAT(Journal(Kind::Event), Contains("class 0x1 code 0x4011: 0<cr>"));

    const Event dataMode = *Event::OpenExisting("RILDrv_DataMode");
    EXPECT_FALSE(dataMode.IsSet());
    EXPECT_THAT(Report("1\r13\rCONNECT 9600\r\n"),
                ElementsAre(Carries(Notify::Connect, 16, 1, 2, 0), Carries(Notify::Connect, 16, 3, 2, 2400),
                            Carries(Notify::Connect, 16, 3, 2, 9600)));
    EXPECT_TRUE(dataMode.IsSet());
    for (int i = 0; i < 20; ++i) modem.Send("1\r");
    EXPECT_THAT(AskLineStatus("+CPAS: 0\r\n0\r"), SucceedsWith(1));
}

TEST_F(Receiving, ResultCodesThatAnswerADial) {
    modem.Always("AT+CLCC", kOk);
    const std::pair<std::string_view, Result> results[] = {{"3\r", Result::NoCarrier},
                                                           {"6\r", Result::NoDialTone},
                                                           {"7\r", Result::Busy},
                                                           {"8\r", Result::NoAnswer},
                                                           {"15\r", Result::Ok}};
    for (const auto& [reply, result] : results) {
        EXPECT_THAT(Ask("ATD1\r", reply, Ioctl::Dial, DialRequest{.number = "1", .type = CallType::Data}),
                    HasCodeAndData(Raw(result), {}));
    }
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Is(Notify::LineBusy), Is(Notify::Connect)));
}

TEST_F(Receiving, SmallReportsAndWhetherTheyWakeTheDevice) {
    const struct {
        std::string_view line;
        ::testing::Matcher<Record> notification;
        bool wakes;
    } cases[] = {
        {"+FWREJ: 0123\r\n", Carries(Notify{0x80000049}, "0123"), true},
        {"+FWREJ: \r\n", Carries(Notify{0x80000049}), true},
        {"@ZYTMTCID: 2\r\n", Carries(Notify{0x8000002B}, 2), true},
        {"+++1+CHZ: A\r\n", Zone(10), false},
        {"%CSTAT: PHB,1\r\n", Carries(Notify{0x800001}, 20, 4, 0, 0, 0x11), true},
        {"%CSTAT: SMS,0\r\n%CSTAT: RDY,1\r\n", Carries(Notify{0x800001}, 20, 4, 0, 0, 0x15), true},
        {"+PB_READY\r\n+MTVTDISC\r\n", Carries(Notify{0x80000032}, 1), false},
        {"+dload_entry\r\n", Carries(Notify{0x800002}, 0), true},
    };
    for (const auto& [line, notification, wakes] : cases) {
        platform::journal::Clear();
        EXPECT_THAT(Report(line), ElementsAre(notification)) << line;
        EXPECT_THAT(Journal(Kind::Power), SizeIs(wakes ? 1 : 0)) << line;
    }
}

TEST_F(Receiving, TwoMessageErrorsAreShownToTheUserAndAnswerNoCommand) {
    EXPECT_THAT(AskLineStatus("+CMS ERROR: 208\r+CMS ERROR: 600\r+CME ERROR: x\r+CPAS: 0\r\n0\r"), SucceedsWith(1));
    EXPECT_THAT(Journal(Kind::Program), ElementsAre("ZYTMessage.exe 1", "ZYTMessage.exe 60"));
}

TEST_F(Receiving, ALineErrorIsLoggedAndReadingGoesOn) {
    modem.Line().RaiseEvents(platform::CommEvent::LineError);
    EXPECT_THAT(Report("+CHZ: 1\r\n"), ElementsAre(Zone(1)));
    EXPECT_THAT(Journal(), Contains("[D:RIL] ResponseThread: COM returned EV_ERR."));
}

}  // namespace
}  // namespace vantor::test
