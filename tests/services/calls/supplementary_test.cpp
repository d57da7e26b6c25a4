#include "calls_bench.h"

namespace vantor::test {
namespace {

using Identity = RunningCallsTest;

TEST_F(Identity, PresentationIsQueriedSetAndRemembered) {
    EXPECT_THAT(Ask("AT+CLIP?\r", "+CLIP: 0,2\r\n0\r", Ioctl::GetCallerIdSettings), SucceedsWith(16, 3, 1, 0));
    EXPECT_EQ(Get(Key::Platform, "LastCLIP"), 0U);
    EXPECT_THAT(Sent(Ioctl::SetCallerIdStatus, 2), ElementsAre("AT+CLIP=1\r"));
    EXPECT_THAT(Sent(Ioctl::SetDialedIdStatus, 1), ElementsAre("AT+COLP=0\r"));
    EXPECT_THAT(Ask("AT+COLP?\r", "+COLP: 0,0\r\n0\r", Ioctl::GetDialedIdSettings), SucceedsWith(16, 3, 1, 1));
    EXPECT_EQ(Get(Key::Platform, "LastCLIP"), 1U);

    EXPECT_THAT(Ask("AT+COLP?\r", "+COLP: 1\r\n0\r", Ioctl::GetDialedIdSettings), FailsWith(E_FAIL));
    EXPECT_EQ(client.Request(Ioctl::SetCallerIdStatus, 3), E_INVALIDARG);
    EXPECT_EQ(client.Request(Ioctl::SetDialedIdStatus, 0), E_INVALIDARG);
}

TEST_F(Identity, HidingNeedsTheServiceAndARefusalIsNotRemembered) {
    const auto query = [&](const std::string& fields) {
        return Ask("AT+CLIR?\r", "+CLIR: " + fields + "\r\n0\r", Ioctl::GetHideIdSettings);
    };
    EXPECT_THAT(query("0,0"), SucceedsWith(16, 3, 3, 1));
    EXPECT_EQ(client.Request(Ioctl::SetHideIdStatus, 2), Error::FacilityNotSubscribed);
    EXPECT_EQ(client.Request(Ioctl::SetHideIdStatus, 4), E_INVALIDARG);
    EXPECT_THAT(Sent(Ioctl::SetHideIdStatus, 1), ElementsAre("AT+CLIR=2\r"));
    EXPECT_EQ(Get(Key::Platform, "LastCLIR"), 2U);

    EXPECT_THAT(query("1,2"), SucceedsWith(16, 3, 2, 0));
    Set(Key::Driver, "FakeCLIRForKwbUS", 1U);
    EXPECT_THAT(query("1,2"), SucceedsWith(16, 3, 2, 4));
    EXPECT_THAT(query("2,3"), SucceedsWith(16, 3, 1, 3));
    EXPECT_THAT(Ask("AT+CLIR=1\r", kError, Ioctl::SetHideIdStatus, 2), FailsWith(E_FAIL));
    EXPECT_EQ(Get(Key::Platform, "LastCLIR"), 0U);
}

using ClosedGroup = RunningCallsTest;

TEST_F(ClosedGroup, EachFieldKeepsItsPlace) {
    EXPECT_THAT(Ask("AT+CCUG?\r", "+CCUG: 1,10,3\r\n0\r", Ioctl::GetClosedGroupSettings),
                SucceedsWith(20, 7, 2, -1, 3));
    EXPECT_THAT(Ask("AT+CCUG?\r", "+CCUG: 0,9,4\r\n0\r", Ioctl::GetClosedGroupSettings), SucceedsWith(20, 7, 1, 9, 0));
    EXPECT_THAT(Ask("AT+CCUG?\r", "+CCUG: 1,11,0\r\n0\r", Ioctl::GetClosedGroupSettings), FailsWith(E_FAIL));

    constexpr Ioctl kSet = Ioctl::SetClosedGroupSettings;
    EXPECT_THAT(Sent(kSet, 20, 1, 1, 4, 2), ElementsAre("AT+CCUG=0\r"));
    EXPECT_THAT(Sent(kSet, 20, 3, 2, -1, 2), ElementsAre("AT+CCUG=1,10\r"));
    EXPECT_THAT(Sent(kSet, 20, 5, 2, 4, 2), ElementsAre("AT+CCUG=1,,2\r"));
    EXPECT_THAT(Sent(kSet, 20, 7, 2, 4, 2), ElementsAre("AT+CCUG=1,4,2\r"));
    for (const Bytes& input :
         {Pack(20, 6, 2, 4, 2), Pack(20, 1, 3, 0, 0), Pack(20, 3, 2, 10, 0), Pack(20, 5, 2, 0, 4)}) {
        EXPECT_EQ(client.Request(kSet, input), E_INVALIDARG);
    }
}

class UssdRequest : public RunningCallsTest {
protected:
    static Blob Text(std::u16string_view text) { return Blob::OfArray(text).Append(u'\0'); }
    Record Hook(std::string_view reply = kOk) {
        return Ask("AT+CUSD=1,\"2A23333723\",15\r", reply, Ioctl::SendUssdHook, kNoServiceDigit);
    }
};

TEST_F(UssdRequest, TheTextIsSentAsHexAndStaysOutOfTheLogs) {
    Set(Key::Snapin, "UDU", 1U);
    EXPECT_THAT(Sent(Ioctl::SendSupServiceData, Text(u"*100#")), ElementsAre("AT+CUSD=1,\"2A31303023\",15\r"));
    EXPECT_THAT(Journal(), Each(Not(HasSubstr("2A31303023"))));
    EXPECT_EQ(Get(Key::Snapin, "UDU"), 0U);
    EXPECT_EQ(Get<std::u16string>(Key::Snapin, "UD"), u"");

    EXPECT_THAT(Sent(Ioctl::SendSupServiceData, u'1', u'"', BYTE{'2'}), ElementsAre("AT+CUSD=1,\"3122\",15\r"));
    EXPECT_THAT(Sent(Ioctl::SendSupServiceData, Text(std::u16string(121, u'1'))), SizeIs(1));
    EXPECT_EQ(client.Request(Ioctl::SendSupServiceData, Text(std::u16string(122, u'1'))), E_FAIL);
}

TEST_F(UssdRequest, ACancelIsBroadcastWhenTheModemAccepts) {
    Ask("AT+CUSD=2\r", kError, Ioctl::CancelSupServiceDataSession);
    Ask("AT+CUSD=2\r", kOk, Ioctl::CancelSupServiceDataSession);
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::UssdTerminated)));
}

TEST_F(UssdRequest, TheServiceCodesTakeOneDigitOrNone) {
    EXPECT_THAT(Sent(Ioctl::SendUssdServiceCode, -1), ElementsAre("AT+CUSD=1,\"23333723\",15\r"));
    EXPECT_THAT(Sent(Ioctl::SendUssdServiceCode, 5), ElementsAre("AT+CUSD=1,\"2333372A3523\",15\r"));
    EXPECT_THAT(Sent(Ioctl::SendUssdHook, 9), ElementsAre("AT+CUSD=1,\"2A2333372A3923\",15\r"));
    EXPECT_EQ(client.Request(Ioctl::SendUssdServiceCode, 10), E_INVALIDARG);
    EXPECT_EQ(client.Request(Ioctl::SendUssdHook, 10), E_INVALIDARG);
}

TEST_F(UssdRequest, TheHookAnswersOneRequestWithTheRegistrysText) {
    const auto narrow = [](std::string_view text) { return Blob::OfArray(text); };
    EXPECT_THAT(Hook(), SucceedsWith());
    Set(Key::Oem, "EnableUssdHook", 1U);
    EXPECT_THAT(Hook(), SucceedsWith(narrow("Command Sent...")));
    Set(Key::Oem, "UssdHook", u"AB");
    EXPECT_THAT(Hook(), SucceedsWith(narrow("AB")));
    Set(Key::Oem, "UssdHook", u"A\x1B(");  // an escape pair makes one character of two
    EXPECT_THAT(Hook(), SucceedsWith(narrow("A{"), BYTE{0}));
    Set(Key::Oem, "UssdHook", u"");
    EXPECT_THAT(Hook(), SucceedsWith()) << "an empty text leaves the modem's reply as it was";

    EXPECT_THAT(Hook(kError), FailsWith(E_FAIL));
    EXPECT_THAT(Ask("AT+CUSD=1,\"2A2333372A3123\",15\r", kOk, Ioctl::SendUssdHook, 1), SucceedsWith());
    EXPECT_THAT(client.Broadcasts(), IsEmpty());
}

using CallWaiting = CallsTest;

TEST_F(CallWaiting, TheQueryGathersTheEnabledClasses) {
    Start();
    EXPECT_THAT(Ask("AT+CCWA=1,2\r", "+CCWA: 1,89\r\n+CCWA: 0,2\r\n+CCWA: 1\r\n+CCWA: 1,4\r\n0\r",
                    Ioctl::GetCallWaitingSettings, 7),
                SucceedsWith(5));
    EXPECT_THAT(Ask("AT+CCWA=1,2,2\r", kOk, Ioctl::GetCallWaitingSettings, 2), SucceedsWith(0));
    EXPECT_EQ(client.Request(Ioctl::SetCallWaitingStatus, 3, 0), E_INVALIDARG);
}

TEST_F(CallWaiting, TheClassComesFromTheRequestTheDialledStringOrTheSettings) {
    const struct {
        DWORD noVideo, translate;
        std::u16string dialled;
        DWORD status, classes;
        std::string fields;
    } requests[] = {
        {0, 0, u"", 2, 0, "1"},           {1, 1, u"", 1, 2, "0,2"},         {1, 1, u"*43*89#", 2, 0, "1,89"},
        {0, 0, u"#43*89#", 1, 0, "0,89"}, {0, 0, u"#43*89#", 2, 0, "1"},    {1, 0, u"*43#", 2, 0, "1"},
        {0, 1, u"*43#", 2, 0, "1,1"},     {1, 0, u"*43*89#", 2, 7, "1,13"}, {1, 1, u"", 1, 0, "0,1"},
    };
    for (const auto& request : requests) {
        Set(Key::Driver, "CBCWOfNoVT", request.noVideo);
        Set(Key::PhoneSetting, "CWTranslate", request.translate);
        Start();
        if (!request.dialled.empty()) Set(Key::Driver, "MMI_String_from_Dialer", request.dialled);
        EXPECT_THAT(Sent(Ioctl::SetCallWaitingStatus, request.status, request.classes),
                    ElementsAre("AT+CCWA=1," + request.fields + "\r"));
    }
}

}  // namespace
}  // namespace vantor::test
