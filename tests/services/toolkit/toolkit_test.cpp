/*
 * Feeds raw modem lines and client requests to a running driver and checks what comes out on the
 * other side. Report returns the broadcasts that its own lines set off, while Ask pairs one
 * request with the exact command line and the reply. Toolkit commands are held until a client is
 * ready and the radio is on, and the next complete line lets them go. State carries over from one
 * step to the next within a test, so the order of the steps matters.
 */
#include "vantor/toolkit.h"

#include "support/bench.h"

namespace vantor::test {
namespace {

using Toolkit = RunningDriverTest;

auto Command(BYTE number) {
    return Carries(Notify::ToolkitCommand, Bytes{0xD0, number});
}

TEST_F(Toolkit, ThreeCommandsWaitForTheClientAndKeepTheirOrder) {
    // Three commands fill the waiting room; the fourth is dropped with one journal line, and the
    // first three stay.
    EXPECT_THAT(Report("+GTKI: D001\r\n+GTKI: D002\r\n+GTKI: D003\r\n+GTKI: D004\r\n"), IsEmpty());
    EXPECT_THAT(Journal(), Contains(HasSubstr("Dropping Toolkit notification")).Times(1));

    EXPECT_TRUE(client.Control(Ioctl::ToolkitClientReady));
    // Being ready releases nothing by itself. The next line does, and its own command comes after
    // those that waited; 4 is gone for good.
    EXPECT_THAT(Report("+GTKI: D005\r\n"), ElementsAre(Command(1), Command(2), Command(3), Command(5)));
    EXPECT_THAT(Report("+GTKI: D006\r\n"), ElementsAre(Command(6)));
}

// The copy of the traffic shows each line as it comes, before anything that the line sets off.
TEST_F(Toolkit, AnyCompleteLineReleasesTheCommandsThatWaitOnceItIsCopied) {
    const auto copy = [](std::string shown) {
        const auto text = [](const Record& record) { return std::string(record.As<AtTrafficRecord>().text); };
        return AllOf(Is(Notify::AtTraffic), ::testing::ResultOf(text, shown));
    };
    // Leaves one command waiting with the radio on again. Report discards the broadcasts from
    // before its own line, so a command released too early, by the reply that turns the radio on,
    // would be missing from the next expectation.
    const auto holdWhileTheRadioIsOff = [&](std::string_view command) {
        Ask("AT+CFUN?\r", "+CFUN: 0\r\n0\r", Ioctl::GetEquipmentState);
        modem.Send(command);
        Ask("AT+CFUN?\r", "+CFUN: 1\r\n0\r", Ioctl::GetEquipmentState);
    };
    client.Completion(client.Request(Ioctl::SetDataPortOwner, TRUE));
    EXPECT_THAT(Report("+GTKI: D001\r\n"), ElementsAre(copy("+GTKI: D001<cr><lf>")));
    client.Control(Ioctl::ToolkitClientReady);
    EXPECT_THAT(Report("+CHZ: zz\r\n"), ElementsAre(copy("+CHZ: zz<cr><lf>"), Command(1)))
        << "a line that cannot be read";

    holdWhileTheRadioIsOff("+GTKI: D002\r\n");
    EXPECT_THAT(Report("noise\r\n"), ElementsAre(copy("noise<cr><lf>"), Command(2))) << "a line that answers nothing";

    holdWhileTheRadioIsOff("+GTKI: D003\r\n");
    EXPECT_THAT(Report("+CHZ: 1\r\n"), ElementsAre(copy("+CHZ: 1<cr><lf>"), Command(3), Carries(Notify::HomeZone, 1)))
        << "a report";

    holdWhileTheRadioIsOff("+GTKI: D004\r\n");
    // 66,560 characters before the line end are too many for a copy, yet the end of the line still
    // releases the command.
    EXPECT_THAT(Report(std::string(65 * 1024, 'x') + "\r\n"), ElementsAre(Command(4))) << "a line far too long";

    holdWhileTheRadioIsOff("+GTKI: D005\r\n");
    const HRESULT id = client.Request(Ioctl::GetLineStatus);
    modem.Expect("AT+CPAS\r");
    // The request is still open here: the command goes out between the information line and the OK
    // that completes the request.
    EXPECT_THAT(Report("+CPAS: 0\r\n"), ElementsAre(Command(5))) << "a line of a reply that goes on";
    modem.Ok();
    EXPECT_THAT(client.Completion(id), SucceedsWith(1));
}

TEST_F(Toolkit, CommandsAlsoWaitWhileTheRadioIsOff) {
    client.Control(Ioctl::ToolkitClientReady);
    Ask("AT+CFUN?\r", "+CFUN: 0\r\n0\r", Ioctl::GetEquipmentState);
    // A client is ready and a complete line follows, but with the radio off that is not enough.
    EXPECT_THAT(Report("+GTKI: D001\r\n+PB_READY\r\n"), IsEmpty());
    Ask("AT+CFUN?\r", "+CFUN: 1\r\n0\r", Ioctl::GetEquipmentState);
    EXPECT_THAT(Report("+PB_READY\r\n"), ElementsAre(Command(1)));
}

TEST_F(Toolkit, EventsAndAlertsDoNotWait) {
    // Bytes are read in pairs of digits, so the odd last digit of D0FF1 is left out. Empty text
    // ends the session and carries no data.
    EXPECT_THAT(Report("+GTKN: D0FF1\r\n+GTKN: \r\n"),
                ElementsAre(Carries(Notify::ToolkitEvent, Bytes{0xD0, 0xFF}), Carries(Notify::ToolkitSessionEnd)));
    // Two of these four lines are broadcast; the quoted 5000 arrives as a number.
    EXPECT_THAT(Report("+GTKA:\r\n+GTKA: \"012\"\r\n+GTKA: 7\r\n+GTKA: \"5000\"\r\n"),
                ElementsAre(Carries(Notify::ToolkitCallSetup, 0), Carries(Notify::ToolkitCallSetup, 5000)));
}

TEST_F(Toolkit, AFileUpdateNamesWhatHasChanged) {
    const std::pair<std::string, LONG> cases[] = {{"6F17", -4}, {"6F42", -4},     {"6FC7", -4},     {"6F3A", -3},
                                                  {"6F40", -1}, {"6F3C", 0x6F3C}, {"6F46", 0x6F46}, {"FFFF", -4}};
    // Files without a change code of their own pass as their number, such as 0x6F3C. Contains
    // leaves room for other broadcasts that an update may set off.
    for (const auto& [file, change] : cases) {
        EXPECT_THAT(Report("+COTA: " + file + "\r\n"), Contains(Carries(Notify::SimDataChanged, change))) << file;
    }
    EXPECT_THAT(Report("+COTA: \r\n+COTA: 6F3Ax\r\n"), IsEmpty());
}

TEST_F(Toolkit, OnlyAnUpdateThatMayChangeTheOperatorNamesReloadsThem) {
    // Any command from the driver in the 30 seconds after the update counts as a reload.
    const auto reloads = [&](const std::string& file) {
        modem.Send("+COTA: " + file + "\r\n");
        return !modem.AnswerAll(30s).empty();
    };
    EXPECT_FALSE(reloads("6F3A"));
    EXPECT_TRUE(reloads("FFFF"));
    // The setting takes effect without a restart. It stops the reload for FFFF but not for 6F46.
    Set(Key::Driver, "DisableCOTAReadONS", 1U);
    EXPECT_FALSE(reloads("FFFF"));
    EXPECT_TRUE(reloads("6F46"));
}

TEST_F(Toolkit, TheTerminalResponseTakesOnlyTheValidFields) {
    constexpr Ioctl kRespond = Ioctl::SendSimToolkitCmdResponse;
    // The number 0x101 goes out as its low byte, 01. The additional information, 5, stays out
    // because 0x1F lacks the bit 0x20.
    ToolkitResponseRecord record{
        .params = 0x1F, .number = 0x101, .tag = 0x81, .type = 0x21, .qualifier = 0x80, .additionalInfo = 5};
    EXPECT_THAT(Ask("AT+GTKR=810301218002028281030100\r", kOk, kRespond, record), Succeeds());

    // Now the tag, number, type and qualifier still stand in the record but go out as 01, 00, 00
    // and 00. The additional information makes the result two bytes long, 26 05, and the extra
    // bytes follow unchanged.
    record.params = 0x20;
    record.result = 0x26;
    EXPECT_THAT(Ask("AT+GTKR=01030000000202828103022605900101\r", kOk, kRespond, record, Bytes{0x90, 1, 1}),
                Succeeds());

    EXPECT_EQ(client.Request(kRespond, Bytes(31)), E_INVALIDARG);
    // The limit is on the whole response: 13 bytes come before the extra ones, and 13 + 1011 makes
    // 1024.
    EXPECT_EQ(client.Request(kRespond, record, Bytes(1012)), E_INVALIDARG);
    EXPECT_THAT(
        Ask("AT+GTKR=01030000000202828103022605" + std::string(2022, '0') + "\r", kOk, kRespond, record, Bytes(1011)),
        Succeeds());
}

TEST_F(Toolkit, EnvelopesGoOutAsHex) {
    constexpr Ioctl kEnvelope = Ioctl::SendSimToolkitEnvelopeCmd;
    EXPECT_THAT(Ask("AT+GTKE=D3AB\r", "+GTKE: 0190009\r\n0\r", kEnvelope, Bytes{0xD3, 0xAB}),
                SucceedsWith(Bytes{0x01, 0x90, 0x00}));
    EXPECT_THAT(Ask("AT+GTKE=D3\r", kOk, kEnvelope, Bytes{0xD3}), FailsWith(E_FAIL));
    modem.AnswerMarker();  // the bare OK lacks the envelope's information line
    // Only the low byte of 0x105 is sent, and the two bytes after it do not appear in the command.
    // The length 07 counts all that follows it.
    EXPECT_THAT(Ask("AT%SATE=D60702028281190105\r", kOk, Ioctl::SendSimToolkitEventDownload, 0x105, Bytes{1, 2}),
                Succeeds());
}

TEST_F(Toolkit, OnlyAKnownCauseEndsTheDialogue) {
    // The modem gets the cause less one as an unsigned number, so 0 wraps round to 4294967295.
    for (const auto& [cause, command] :
         {std::pair{0, "AT+GTKT=4294967295\r"}, {1, "AT+GTKT=0\r"}, {2, "AT+GTKT=1\r"}, {3, "AT+GTKT=2\r"}}) {
        EXPECT_THAT(Ask(command, kOk, Ioctl::TerminateSimToolkitSession, cause), Succeeds());
    }
    EXPECT_EQ(client.Request(Ioctl::TerminateSimToolkitSession, 4), E_INVALIDARG);
}

TEST_F(Toolkit, TheProfileIsLeftToTheModem) {
    EXPECT_EQ(client.Request(Ioctl::GetSimToolkitProfile), E_NOTIMPL);
    // S_OK is 0 and so no request id: the call is over at once, with no completion to wait for.
    EXPECT_EQ(client.Request(Ioctl::SetSimToolkitProfile, Bytes{0xFF}), S_OK);
    EXPECT_TRUE(modem.IsSilent());
}

}  // namespace
}  // namespace vantor::test
