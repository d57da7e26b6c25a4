#include "vantor/packet_data.h"

#include "core/util/strings.h"

#include "support/bench.h"

namespace vantor::test {
namespace {

using PacketData = RunningDriverTest;

TEST_F(PacketData, RepliesBecomeRecords) {
    const struct {
        Ioctl code;
        std::string_view command;
        std::string lines;
        Bytes result;
    } cases[] = {
        {Ioctl::GetRequestedQualityOfServiceList, "AT+CGQREQ?\r", "+CGQREQ: 1,1,4,3,9,31\r\n",
         Pack(32, 0x3F, 1, 2, 0x10, 8, 0x200, 0x80000000)},
        {Ioctl::GetMinimumQualityOfServiceList, "AT+CGQMIN?\r", "+CGQMIN: 2,4,1\r\n", Pack(32, 0x5, 2, 0, 2, 0, 0, 0)},
        {Ioctl::GetGPRSContextActivatedList, "AT+CGACT?\r", "+CGACT: 1,1\r\n+CGACT: 2,0\r\n",
         Pack(16, 0, 1, 1, 16, 0, 2, 0)},
        {Ioctl::GetGPRSContextList, "AT+CGDCONT?\r", "", {}},
        {Ioctl::GetGPRSAttached, "AT+CGATT?\r", "+CGATT: 1\r\n", Pack(1)},
        {Ioctl::GetGPRSRegistrationStatus, "AT+CGREG?\r", "+CGREG: 1,2\r\n", Pack(3)},
        {Ioctl::GetGPRSClass, "AT+CGCLASS?\r", "+CGCLASS: \"CC\"\r\n", Pack(0x10)},
        {Ioctl::GetMOSMSService, "AT+CGSMS?\r", "+CGSMS: 2\r\n", Pack(8)},
    };
    for (const auto& test : cases) {
        EXPECT_THAT(Ask(test.command, test.lines + "0\r", test.code), SucceedsWith(test.result)) << test.command;
    }
    EXPECT_THAT(Ask("AT+CGPADDR=1\r", "+CGPADDR: 1,10.0.0.7\r\n0\r", Ioctl::GetGPRSAddress, 1),
                SucceedsWith(u"10.0.0.7"));
    EXPECT_THAT(Ask("AT+CGPADDR=2\r", "+CGPADDR: 2\r\n0\r", Ioctl::GetGPRSAddress, 2), SucceedsWith(u'\0'));
}

TEST_F(PacketData, TheOptionsOfAListedContextFollowItsRecord) {
    const GprsContextRecord withOptions{
        288, 0xBF, 1, PdpType::Ip, u"net", u"10.0.0.7", PdpCompression::Off, PdpCompression::On, 2};
    const GprsContextRecord cutShort{.params = 0x5, .contextId = 2, .accessPoint = u"other"};
    EXPECT_THAT(
        Ask("AT+CGDCONT?\r", "+CGDCONT: 1,\"IP\",\"net\",\"10.0.0.7\",0,1,1\r\n+CGDCONT: 2,\"IPV6\",\"other\"\r\n0\r",
            Ioctl::GetGPRSContextList),
        SucceedsWith(withOptions, Bytes{'1', 0, 0, 0}, cutShort));
}

TEST_F(PacketData, SettingsBecomeCommandsUnlessAValueIsUnknown) {
    const struct {
        Ioctl code;
        Bytes input;
        std::string_view command;  // empty: refused
    } cases[] = {
        {Ioctl::SetGPRSContext, Pack(GprsContextRecord{.contextId = 1}), "AT+CGDCONT=1,,,,,\r"},
        {Ioctl::SetGPRSContext, Pack(GprsContextRecord{.params = 0x2, .type = PdpType{0x10}}), ""},
        {Ioctl::SetRequestedQualityOfService, Pack(32, 0x26, 1, 2, 0x10, 3, 0, 0x80000000), "AT+CGQREQ=1,1,4,,,31\r"},
        {Ioctl::SetMinimumQualityOfService, Pack(32, 0x8, 1, 0, 0, 3, 0, 0), ""},
        {Ioctl::DeleteMinimumQualityOfService, Pack(2), "AT+CGQMIN=2\r"},
        {Ioctl::SetGPRSAttached, Pack(7), "AT+CGATT=1\r"},
        {Ioctl::GPRSAnswer, Pack(16, 5, 2, 2, 1, 3), "AT+CGANS=1,\"PPP\",1,3\r"},
        {Ioctl::GPRSAnswer, Pack(16, 1, 2, 0xFFFFFFFF, 1), ""},
        {Ioctl::SetGPRSClass, Pack(8), "AT+CGCLASS=\"CG\"\r"},
        {Ioctl::SetMOSMSService, Pack(4), "AT+CGSMS=3\r"},
        {Ioctl::SetMOSMSService, Pack(3), ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        if (test.command.empty()) {
            EXPECT_EQ(client.Request(test.code, test.input), E_INVALIDARG);
        } else {
            EXPECT_THAT(Ask(test.command, kOk, test.code, test.input), Succeeds());
        }
    }
    EXPECT_EQ(Get(Key::Platform, "SMSService"), 3U);
}

TEST_F(PacketData, AContextDefinitionCannotCarryACommand) {
    const GprsContextRecord definition{
        .params = 0x86, .contextId = 1, .type = PdpType::Ip, .accessPoint = u"my \"net", .optionsLength = 4};
    EXPECT_THAT(
        Ask("AT+CGDCONT=1,\"IP\",\"mynet\",,,,1,2\r", kOk, Ioctl::SetGPRSContext, definition, Bytes{'1', ',', '2', 0}),
        Succeeds());
    EXPECT_EQ(client.Request(Ioctl::SetGPRSContext, definition, Bytes{'1', ';', 'Z', 0}), E_INVALIDARG);
    EXPECT_EQ(client.Request(Ioctl::SetGPRSContext, definition), E_INVALIDARG);
}

TEST_F(PacketData, ANameOfWhichNothingMayBeSentIsRefused) {
    const auto define = [](std::u16string_view accessPoint, std::u16string_view address) {
        GprsContextRecord definition{.params = 0xD, .contextId = 1};
        SafeCopyW(definition.accessPoint, accessPoint);
        SafeCopyW(definition.address, address);
        return definition;
    };
    EXPECT_THAT(Ask("AT+CGDCONT=1,,\"\",\"\",,\r", kOk, Ioctl::SetGPRSContext, define(u"", u"")), Succeeds());
    EXPECT_THAT(
        Ask("AT+CGDCONT=1,,\"my.net\",\"10.0.0.7\",,\r", kOk, Ioctl::SetGPRSContext, define(u"my_.net", u" 10.0.0.7")),
        Succeeds());

    const std::u16string beyondTheLimit = std::u16string(63, u'_') + u"net";
    for (const auto& [accessPoint, address] : {std::pair<std::u16string_view, std::u16string_view>{u"_ _", u""},
                                               {u"интернет", u""},
                                               {beyondTheLimit, u""},
                                               {u"net", u"::"}}) {
        EXPECT_EQ(client.Request(Ioctl::SetGPRSContext, define(accessPoint, address)), E_INVALIDARG);
    }
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(PacketData, OnlyTheReportCompletesADeactivation) {
    modem.Send("+PCD: 1,1\r\n");
    const HRESULT id = client.Request(Ioctl::SetGPRSContextActivated, 1, FALSE);
    modem.Expect("AT+CGACT=0,1\r").Ok();
    EXPECT_FALSE(client.HasCompleted(id));
    EXPECT_THAT(Report("+PCD: 1,0\r\n"), Contains(Carries(Notify::Disconnect, 2)));
    EXPECT_THAT(client.Completion(id), Succeeds());
}

TEST_F(PacketData, ALateConfirmationCompletesNoOtherCommand) {
    modem.Send("+PCD: 1,1\r\n");
    EXPECT_THAT(Ask("AT+CGACT=0,1\r", kOk, Ioctl::SetGPRSContextActivated, 1, FALSE), Succeeds());  // by its time-out
    modem.AnswerMarker();  // its own final result is still owed
    EXPECT_THAT(Ask("AT+CGATT?\r", "+PCD: 1,0\r\n+CGATT: 1\r\n0\r", Ioctl::GetGPRSAttached), SucceedsWith(1));
}

// Once the marker has put the line in step, the confirmation that comes at last is told as the connection's end.
TEST_F(PacketData, ALateConfirmationWhileNothingIsAwaitedEndsTheConnection) {
    modem.Send("+PCD: 1,1\r\n");
    EXPECT_THAT(Ask("AT+CGACT=0,1\r", kOk, Ioctl::SetGPRSContextActivated, 1, FALSE), Succeeds());  // by its time-out
    modem.AnswerMarker();
    EXPECT_THAT(Report("+PCD: 1,0\r\n"), Contains(Carries(Notify::Disconnect, 2)));
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(PacketData, ContextReportsAndNetworkEventsAreBroadcast) {
    EXPECT_THAT(Report("+PCD: 5,1\r\n"), ElementsAre(Carries(Notify::ContextState, 5, 1)));
    EXPECT_THAT(Report("+PCD: 9,0\r\n"),
                ElementsAre(Carries(Notify::ContextState, 9, 0), Carries(Notify::Disconnect, 2)));
    modem.Expect("AT+CLCC\r").Ok();
    EXPECT_EQ(Get(Key::PhoneInfo, "PCDStatus"), 0x10U);

    const auto event = [](int kind, int id) {
        return ElementsAre(Carries(Notify::PacketDomainEvent, 16, kind, id, 0));
    };
    EXPECT_THAT(Report("+CGEV: NW DETACH\r\n"), event(2, 0));
    EXPECT_THAT(Report("+CGEV: NW DEACT \"IP\",\"10.0.0.7\",2\r\n"), event(1, 2));
    EXPECT_THAT(Report("+CGEV: NW DEACT \"IP\",\"10.0.0.7\"\r\n"), event(1, -1));
    EXPECT_THAT(Report("+CGEV: ME DEACT \"IP\",\"10.0.0.7\",2\r\n"), IsEmpty());
}

TEST_F(PacketData, DataModeTakesAnActiveContextDownFirst) {
    modem.Send("+PCD: 2,1\r\n");
    const HRESULT id = client.Request(Ioctl::EnterGPRSDataMode, 12, 0, 1, 2);
    modem.Expect("AT+CGACT=0,2\r").Ok();
    EXPECT_TRUE(modem.IsSilent());
    modem.Send("+PCD: 2,0\r\n");
    modem.Expect("ATD*99***2#\r").Reply("1\r");
    EXPECT_THAT(client.Completion(id), Succeeds());
    EXPECT_EQ(Get<std::u16string>(Key::Platform, "DataPort"), u"SMD1:");

    EXPECT_EQ(client.Request(Ioctl::EnterGPRSDataMode), E_INVALIDARG);
    EXPECT_EQ(client.Request(Ioctl::EnterGPRSDataMode, 12, 0, 1), E_INVALIDARG);
}

TEST_F(PacketData, DataModeIsRefusedWhileAnotherProgramHasTheChannel) {
    Set(R"(HKEY_LOCAL_MACHINE\Software\OEM\Linkvane)", "ChannelID", 2U);
    modem.Send("+PCD: 2,1\r\n");
    EXPECT_THAT(client.Completion(client.Request(Ioctl::EnterGPRSDataMode, 12, 0, 1, 2)), FailsWith(E_FAIL));
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(PacketData, TheFirstActivationAfterDataModeWaitsAndNoneIsSent) {
    Ask("ATD*99***#\r", "1\r", Ioctl::EnterGPRSDataMode, 12, 0, 0);
    Advance(500ms);
    for (const Milliseconds pause : {1000ms, 0ms}) {
        const DWORD start = TickCount();
        const HRESULT id = client.Request(Ioctl::SetGPRSContextActivated, 1, TRUE);
        EXPECT_NEAR(ElapsedSince(start).count(), pause.count(), 100);
        EXPECT_THAT(client.Completion(id), Succeeds());
    }
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(PacketData, ARestartedModemCountsAsDetachedForTenSeconds) {
    modem.Send("AT-Command Interpreter ready\r\n");
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetGPRSAttached)), SucceedsWith(0));
    modem.AnswerAll(11s);
    EXPECT_THAT(Ask("AT+CGATT?\r", "+CGATT: 1\r\n0\r", Ioctl::GetGPRSAttached), SucceedsWith(1));
}

}  // namespace
}  // namespace vantor::test
