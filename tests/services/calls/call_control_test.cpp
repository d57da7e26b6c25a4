/*
 * Sends call requests to the driver and checks the commands that reach the modem, the results the
 * client gets and the broadcasts that follow. Most tests pair a request with its exact commands
 * through Sent, or give one reply through Ask; those about timing and queueing drive the modem by
 * hand with Expect and Reply. The modem answers in digits: 0 is OK, 3 is the end of a call, 4 is
 * an error and 7 is busy. Values written to the registry during a test take effect without a
 * restart, and some requests leave a state behind that changes the next dial or hang-up.
 */
#include "calls_bench.h"

namespace vantor::test {
namespace {

using CallControl = RunningCallsTest;
using ::testing::_;

constexpr std::string_view kList = "AT+CLCC\r";

// The request has a fixed size of 260 bytes, filled up with zeros, so the driver has to find the
// end of the tones itself.
Bytes Tones(std::string_view tones) {
    Bytes input(tones.begin(), tones.end());
    input.resize(260);
    return input;
}

TEST_F(CallControl, ADialCarriesOnlyDialableCharactersAndItsSuffixes) {
    const struct {
        DialRequest request;
        std::string command;
    } dials[] = {
        {ToDial("+44 (20) 79-46;\r\"x"), "ATD+44207946;\r"},
        {ToDial("112", CallType::VoiceThenData, 0x4 | 0x2), "ATD112Gi;\r"},
        {ToDial("1,P#", CallType::Voice, 0x1 | 0x2), "ATD1,P#I;\r"},
        {ToDial("123", CallType::Fax), "ATD123\r"},
        {ToDial(std::string(255, '7'), CallType::Voice, 0x5), "ATD" + std::string(255, '7') + "GI;\r"},
    };
    for (const auto& dial : dials) {
        // The call list is asked for independently of the dial, so the order of the two is left
        // open.
        EXPECT_THAT(Sent(Ioctl::Dial, dial.request), ::testing::UnorderedElementsAre(kList, dial.command));
    }
    EXPECT_THAT(client.Broadcasts(),
                ElementsAre(Carries(Notify::Connect, 16, 1, 1, 0), Carries(Notify::Connect, 16, 1, 4, 0), _, _));
    EXPECT_EQ(Info("LEDCount"), 1U);

    // Filling the whole array leaves no terminating null, and the driver must refuse the number
    // and not read past it. \"()\" is refused because nothing dialable is left of it. The refusals
    // come straight from the request, before anything is written.
    DialRequest unterminated = ToDial("");
    std::ranges::fill(unterminated.number, '1');
    for (const auto& request : {ToDial("()"), ToDial("1", CallType::Unknown), ToDial("1", CallType{6}), unterminated}) {
        EXPECT_EQ(client.Request(Ioctl::Dial, request), E_INVALIDARG);
    }
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(CallControl, AnIdentityPrefixBecomesASuffixUnlessTheNetworkIsToGetIt) {
    EXPECT_THAT(Sent(Ioctl::Dial, ToDial("#31#0123")), Contains("ATD#31#0123;\r"));
    // With Features at 0 the prefix is taken off and becomes a suffix: #31# gives I, *31# gives i.
    // \"#31#\" alone has no number behind it and goes out whole. Without the value, or with bit
    // 0x2000000 set, the network gets the prefix.
    Set(Key::Phone, "Features", 0U);
    EXPECT_THAT(Sent(Ioctl::Dial, ToDial("#31#0123")), Contains("ATD0123I;\r"));
    EXPECT_THAT(Sent(Ioctl::Dial, ToDial("*31#0123")), Contains("ATD0123i;\r"));
    EXPECT_THAT(Sent(Ioctl::Dial, ToDial("#31#")), Contains("ATD#31#;\r"));
    Set(Key::Phone, "Features", 0x2000000U);
    EXPECT_THAT(Sent(Ioctl::Dial, ToDial("#31#0123")), Contains("ATD#31#0123;\r"));
}

TEST_F(CallControl, AFailedDialIsCountedWhileRegisteredAndALongOneIsBlamedOnItsLength) {
    modem.Always(kList, kOk);
    const auto dial = [&](std::size_t length, std::string_view reply) {
        const std::string number(length, '1');
        return Ask("ATD" + number + ";\r", reply, Ioctl::Dial, ToDial(number));
    };
    // Not registered yet, so this failure is not counted; the three after RegStatus 5 make up the
    // count of 3. The length matters from 44 digits on: the same error reply at 43 is a plain
    // failure.
    EXPECT_THAT(dial(43, kError), FailsWith(E_FAIL));
    Set(Key::PhoneInfo, "RegStatus", 5U);
    EXPECT_THAT(dial(44, kError), FailsWith(Error::DialStringTooLong));
    EXPECT_THAT(dial(3, "7\r"), EndsWith(Result::Busy));
    EXPECT_THAT(dial(3, "3\r"), EndsWith(Result::NoCarrier));
    EXPECT_EQ(Info("ATDFailCount"), 3U);
    EXPECT_THAT(client.Broadcasts(Notify::Connect), IsEmpty());
}

TEST_F(CallControl, ADataCallSelectsItsIsdnBearerFirst) {
    modem.Always(kList, kOk);
    for (const char* name : {"CSDISDNEnable", "CBSTCe"}) Set(Key::PhoneExtendFunction, name, 1U);
    Set(Key::PhoneExtendFunction, "CBSTName", 0U);
    Set(Key::PhoneExtendFunction, "CBSTSpeed", 7U);
    // Speed 7 selects no bearer, so the dial goes out alone. Speed 71 is an ISDN one, and its
    // AT+CBST has to come before the dial it applies to.
    EXPECT_THAT(Sent(Ioctl::Dial, ToDial("5", CallType::Data)), ElementsAre("ATD5\r"));
    Set(Key::PhoneExtendFunction, "CBSTSpeed", 71U);
    EXPECT_THAT(Sent(Ioctl::Dial, ToDial("5", CallType::Data)), ElementsAre("AT+CBST=71,0,1\r", "ATD5\r"));
    EXPECT_EQ(Get<std::u16string>(Key::Platform, "DataPort"), u"SMD9:");
}

TEST_F(CallControl, TheVerdictOnAToolkitCallReplacesOneDialOrHangUp) {
    modem.Always(kList, kOk);
    // Both verdicts are stored before either is used. The acceptance waits for the next dial and
    // the rejection for the next hang-up; each is used up there, so the second dial and hang-up
    // are ordinary ones.
    client.Control(Ioctl::ToolkitCallAccepted, Pack(1));
    client.Control(Ioctl::ToolkitCallRejected, Pack(1));
    EXPECT_THAT(Sent(Ioctl::Dial, ToDial("1")), ElementsAre("AT+GTKD=1\r"));
    EXPECT_THAT(Sent(Ioctl::Dial, ToDial("1")), ElementsAre("ATD1;\r"));
    EXPECT_THAT(Sent(Ioctl::Hangup), ElementsAre("AT+GTKD=0\r"));
    EXPECT_THAT(Sent(Ioctl::Hangup), ElementsAre("ATH\r"));
}

TEST_F(CallControl, TheVideoBearerMakesOnlyTheNextDialAVideoCall) {
    EXPECT_THAT(Sent(Ioctl::DevSpecific, 58), ElementsAre("AT+CBST=134,1,0\r"));
    // The first round follows the bearer selection and must show the video bit 0x80000. The second
    // must not, as the dial has used the selection up.
    for (const DWORD videoCall : {0x80000, 0}) {
        Sent(Ioctl::Dial, ToDial("1"));
        EXPECT_EQ(CallStateWord() & 0x80000, videoCall);
        Sent(Ioctl::Hangup);
    }
}

TEST_F(CallControl, AnsweringAndHangingUpEndTheRinging) {
    modem.Send(kVoiceRing);
    EXPECT_EQ(CallStateWord(), 0x20U);
    EXPECT_THAT(Ask("ATA\r", kOk, Ioctl::Answer), Succeeds());
    EXPECT_THAT(client.Broadcasts(Notify::Connect), ElementsAre(Carries(Notify::Connect, 16, 1, 1, 0)));
    // The mask 0xA0020 joins the ringing bit 0x20 with 0x20000 and the video bit 0x80000, so the
    // check holds for voice and video rings alike.
    EXPECT_EQ(CallStateWord() & 0xA0020, 0U);
    EXPECT_EQ(Info("RingCount"), 0U);

    modem.Send("+CRING: SYNC\r\n");
    EXPECT_THAT(Ask("ATH\r", kOk, Ioctl::Hangup), Succeeds());
    EXPECT_THAT(client.Broadcasts(Notify::Disconnect), ElementsAre(Carries(Notify::Disconnect, 1)));
    EXPECT_EQ(CallStateWord() & 0xA0020, 0U);
}

TEST_F(CallControl, AnAnswerMutesAndItsFailureUnmutesUnlessTheCallIsAVideoCall) {
    modem.Always("ATA", "3\r");
    for (const std::string_view ring : {kVoiceRing, std::string_view("+CRING: SYNC\r\n")}) {
        modem.Send(ring);
        client.Completion(client.Request(Ioctl::Answer));
        // The journal is not cleared between the two rings. The voice call leaves one entry that
        // mutes and one that unmutes, and the video call must add nothing to them.
        EXPECT_THAT(Journal(Kind::Device), ElementsAre("WAV1: 0x1D000C: 0 100 0 1 0", "WAV1: 0x1D000C: 0 100 0 0 0"));
    }
}

TEST_F(CallControl, AHangUpThatTheCallsEndAnswersSucceedsAtOnce) {
    modem.Always(kList, kOk);
    // Some modems answer the hang-up of a data call with the end of the call alone, others add their OK after it.
    for (const std::string_view reply : {"3\r", "3\r0\r"}) {
        Sent(Ioctl::Dial, ToDial("5", CallType::Data));
        const DWORD start = TickCount();
        EXPECT_THAT(Ask("ATH\r", reply, Ioctl::Hangup), Succeeds());
        EXPECT_EQ(ElapsedSince(start), 0ms);
        // The end of the call is announced with 2 and the client's own hang-up with 1, in that
        // order.
        EXPECT_THAT(client.Broadcasts(Notify::Disconnect),
                    ElementsAre(Carries(Notify::Disconnect, 2), Carries(Notify::Disconnect, 1)));
        if (reply == "3\r") modem.AnswerMarker();  // its own final result has not come
        EXPECT_THAT(LineIs(0), SucceedsWith(LineStatus::Ready)) << "the next command gets its own reply";
    }
    EXPECT_TRUE(modem.IsSilent());
}

// The end of a call answers a hang-up alone, whose own final result is still to come. No reply of either is left for
// the line status queued behind.
TEST_F(CallControl, TheEndOfACallAnswersOnlyAHangUpAndNothingOfItIsLeftForTheNextCommand) {
    const auto lineStatusBehind = [&](const HRESULT id) {
        modem.Expect("AT+CPAS\r").Reply("+CPAS: 4\r\n0\r");
        EXPECT_THAT(client.Completion(id), SucceedsWith(LineStatus::CallInProgress));
        EXPECT_THAT(client.Broadcasts(Notify::Disconnect), Contains(Carries(Notify::Disconnect, 2)));
        EXPECT_TRUE(modem.IsSilent());
    };
    // A script lists the pieces in which the bytes arrive, so the same replies are tried in one
    // piece and apart. The first 3 completes the hang-up; a later 0 or 4 is its own final result
    // and is swallowed, even when it is an error. In the script with a single 3 that result never
    // comes.
    const std::vector<std::string_view> scripts[] = {{"3\r0\r"},     {"3\r", "0\r"},        {"3\r"},
                                                     {"3\r", "4\r"}, {"3\r", "3\r", "0\r"}, {"3\r3\r4\r"}};
    for (const auto& script : scripts) {
        const HRESULT hangUp = client.Request(Ioctl::Hangup);
        const HRESULT line = client.Request(Ioctl::GetLineStatus);
        modem.Expect("ATH\r");
        const DWORD start = TickCount();
        for (const std::string_view bytes : script) {
            modem.Reply(bytes);
            EXPECT_THAT(client.Completion(hangUp), Succeeds()) << script[0];
            EXPECT_EQ(ElapsedSince(start), 0ms) << bytes;
            // Until the final result is in, the line status must stay queued, or it would take
            // that result for its own reply.
            if (bytes != script.back()) {
                EXPECT_TRUE(modem.IsSilent()) << "the hang-up's own OK is still to come";
            }
        }
        if (script.back() == "3\r") modem.AnswerMarker();  // the wait for that OK is over
        lineStatusBehind(line);
        // Without a final result the driver gives up after 1 s; otherwise the queued command goes
        // out with no delay.
        EXPECT_EQ(ElapsedSince(start), script.back() == "3\r" ? 1s : 0ms) << "the wait for that OK";
    }

    // Releasing calls with AT+CHLD is not a hang-up in this sense. The 3 is announced as the end
    // of a call but leaves the request open, and the error that follows decides its result.
    for (const auto& script : {std::vector<std::string_view>{"3\r+CME ERROR: 3\r"}, {"3\r", "+CME ERROR: 3\r"}}) {
        const HRESULT release = client.Request(Ioctl::ManageCalls, 1, 0);
        const HRESULT line = client.Request(Ioctl::GetLineStatus);
        modem.Expect("AT+CHLD=0\r");
        for (const std::string_view bytes : script) {
            EXPECT_FALSE(client.HasCompleted(release)) << bytes;
            modem.Reply(bytes);
        }
        EXPECT_THAT(client.Completion(release), FailsWith(Error::OperationNotAllowed)) << script[0];
        lineStatusBehind(line);
    }
}

// Unloading ends the wait for the hang-up's own final result: what was queued behind is not written any more.
TEST_F(CallControl, UnloadingWhileAHangUpsOwnResultIsOwedWritesNothingMore) {
    const HRESULT hangUp = client.Request(Ioctl::Hangup);
    // This request is queued behind the hang-up, so its command would be the next one written if
    // the wait ended in the usual way.
    client.Request(Ioctl::SendStoredMsg, 3, 0);
    modem.Expect("ATH\r").Reply("3\r");
    EXPECT_THAT(client.Completion(hangUp), Succeeds());
    Unload();
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(CallControl, ARefusedHangUpSucceedsOnlyByTheSetting) {
    EXPECT_THAT(Ask("ATH\r", kError, Ioctl::Hangup), FailsWith(E_FAIL));
    Set(Key::Driver, "EnableATHErrorHandling", 1U);
    // With the setting on, the refusal is turned into success, but only after a delay of 2 s.
    const DWORD start = TickCount();
    EXPECT_THAT(Ask("ATH\r", kError, Ioctl::Hangup), Succeeds());
    EXPECT_EQ(ElapsedSince(start), 2s);
}

TEST_F(CallControl, ManagingACallThatIsNotListedGoesToTheNetworkAsAServiceString) {
    List("+CLCC: 2,0,0,0,0\r\n");
    // Call 2 is the one listed. An operation on it goes out as AT+CHLD with the id attached: 3 on
    // call 2 gives 12. For an unlisted id the same digits go out as a service string: 3 on call 5
    // gives 15, 5 on call 12 gives 212. 2A333723 is *37# in hex. SizeIs takes the flag as 0 or 1
    // broadcasts.
    const struct {
        DWORD command;
        DWORD callId;
        std::vector<std::string> sent;
        bool announced;
    } requests[] = {
        {1, 0, {"AT+CHLD=0\r"}, true},
        {2, 0, {"AT+CHLD=1\r"}, true},
        {3, 0, {}, true},
        {3, 2, {"AT+CHLD=12\r"}, true},
        {3, 5, {"AT+CUSD=1,\"15\",15\r"}, false},
        {4, 0, {"AT+CHLD=2\r"}, true},
        {5, 2, {"AT+CHLD=22\r"}, false},
        {5, 12, {"AT+CUSD=1,\"212\",15\r"}, false},
        {6, 0, {"AT+CHLD=3\r"}, false},
        {7, 0, {"AT+CHLD=4\r"}, true},
        {8, 0, {"AT+CUSD=1,\"2A333723\",15\r"}, false},
    };
    for (const auto& request : requests) {
        EXPECT_EQ(Sent(Ioctl::ManageCalls, request.command, request.callId), request.sent);
        EXPECT_THAT(client.Broadcasts(Notify::CallStateChanged), SizeIs(request.announced)) << request.command;
    }
    EXPECT_EQ(client.Request(Ioctl::ManageCalls, 9, 0), E_INVALIDARG);

    Set(Key::Oem, "MTCallReject", 1U);
    // The reject command precedes the first release alone; the second release goes out without it.
    EXPECT_THAT(Sent(Ioctl::ManageCalls, 1, 0), ElementsAre("AT+CALLREJECT=1\r", "AT+CHLD=0\r"));
    EXPECT_THAT(Sent(Ioctl::ManageCalls, 1, 0), ElementsAre("AT+CHLD=0\r"));
}

TEST_F(CallControl, TonesGoOutWholeAndStayOutOfTheLogs) {
    EXPECT_THAT(Sent(Ioctl::SendDTMF, Tones("1#A")), ElementsAre("AT+VTS=1;+VTS=#;+VTS=A\r"));
    // \"AT\" is 2 characters, and each tone takes 7: \"+VTS=5\" and the semicolon or final \\r
    // behind it.
    EXPECT_THAT(Sent(Ioctl::SendDTMF, Tones(std::string(255, '5'))), ElementsAre(SizeIs(2 + 255 * 7)));
    EXPECT_THAT(Journal(), Each(Not(HasSubstr("VTS"))));
    // Refused are an empty string, characters that would end the command or add another to it, and
    // 256 tones, one more than the limit.
    for (const std::string& tones : {std::string(), std::string("1;H"), std::string("1\r"), std::string(256, '1')}) {
        EXPECT_EQ(client.Request(Ioctl::SendDTMF, Tones(tones)), E_INVALIDARG);
    }

    client.Request(Ioctl::SendDTMF, Tones("12"));
    modem.Expect("AT+VTS=1;+VTS=2\r");
    const DWORD start = TickCount();
    modem.Expect("aT\r");
    // The wait for a reply grows with the tones: 10 s and 600 ms for each of the two, 11.2 s in
    // all, before the driver writes again.
    EXPECT_EQ(ElapsedSince(start), 10s + 2 * 600ms);
}

TEST_F(CallControl, ATransferNamesTheNumberAndASafeSubAddress) {
    TransferRequest request{.address = Number(u"4930", AddressType::International), .subAddress = SubAddress(u"77", 1)};
    // The sub-address is filled in but its flag is not set, so it must be left out.
    EXPECT_THAT(Sent(Ioctl::TransferCall, request), ElementsAre("AT+CTFR=\"4930\",145\r"));
    request.hasSubAddress = TRUE;
    EXPECT_THAT(Sent(Ioctl::TransferCall, request), ElementsAre("AT+CTFR=\"4930\",145,\"77\",1\r"));
    // The quote would close the string, and H would then stand as a command of its own.
    request.subAddress = SubAddress(u"7\";H", 1);
    EXPECT_EQ(client.Request(Ioctl::TransferCall, request), E_INVALIDARG);
    EXPECT_EQ(client.Request(Ioctl::TransferCall, TransferRequest{}), E_INVALIDARG);
}

TEST_F(CallControl, OnlyTheFirstLineSelectionRestoresTheStoredLine) {
    modem.Always("AT+ALS?", "+ALS: 1\r\n0\r");
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetCurrentAddressId)), SucceedsWith(1));
    EXPECT_EQ(Get(Key::Driver, "CurrentAddressId"), 1U);
    EXPECT_THAT(Sent(Ioctl::SetCurrentAddressId, 0), ElementsAre("AT+ALS=1\r"));
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::CurrentLineChanged, 1))) << "the line that was sent";
    modem.AnsweredInBackground();
    EXPECT_THAT(Sent(Ioctl::SetCurrentAddressId, 0), ElementsAre("AT+ALS=0\r"));
    EXPECT_THAT(modem.AnsweredInBackground(), ElementsAre("AT+ALS?\r"));
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::CurrentLineChanged, 0)));

    Start();  // which marks the stored line as unknown
    // With no known stored line there is nothing to restore, so even the first selection sends the
    // requested line.
    EXPECT_THAT(Sent(Ioctl::SetCurrentAddressId, 0), ElementsAre("AT+ALS=0\r"));
}

}  // namespace
}  // namespace vantor::test
