#include <functional>

#include "calls_bench.h"
#include "platform/library.h"
#include "support/sim_card.h"
#include "vantor/equipment.h"

namespace vantor::test {
namespace {

using IncomingCall = RunningCallsTest;

constexpr std::string_view kCaller = "+CLIP: \"+4930\",145\r\n";

TEST_F(IncomingCall, ARingTellsItsTypeAndBearer) {
    const struct {
        std::string text;
        Bytes record;
        DWORD line;
    } rings[] = {
        {"AUX VOICE", Pack(32, 5, 1, 0, 0, 0, 0, 0), 1}, {"VOICE", Pack(32, 5, 1, 0, 0, 0, 0, 0), 0},
        {"ASYNC", Pack(32, 7, 2, 0, 16, 3, 0, 1), 0},    {"REL ASYNC", Pack(32, 7, 2, 0, 16, 3, 0, 0), 0},
        {"REL SYNC", Pack(32, 7, 2, 0, 16, 3, 1, 0), 0}, {"FAX", Pack(32, 5, 3, 0, 0, 0, 0, 0), 0},
        {"VOICE/FAX", Pack(32, 5, 0, 0, 0, 0, 0, 0), 0},
    };
    for (const auto& ring : rings) {
        EXPECT_THAT(Report("+CRING: " + ring.text + "\r\n"), ElementsAre(Carries(Notify::Ring, ring.record)));
        EXPECT_EQ(Get(Key::Driver, "RingingAddressId"), ring.line);
    }
}

TEST_F(IncomingCall, AVideoCallRingsWithoutData) {
    EXPECT_THAT(Report("+CRING: SYNC\r\n"), ElementsAre(Carries(Notify::VideoRing), Carries(Notify::Ring)));
    EXPECT_EQ(CallStateWord(), 0xA0000U);
    Sent(Ioctl::SetCallerIdStatus, ServiceStatus::Disabled);
    EXPECT_THAT(Report("+CRING: SYNC\r\n"),
                ElementsAre(Carries(Notify::VideoRing), Carries(Notify::CallerId), Carries(Notify::Ring)));
}

TEST_F(IncomingCall, OnlyTheFirstRingWakesTheDeviceAndASplitOneCountsOnce) {
    platform::journal::Clear();
    modem.Send("+CRING: VOICE\r");
    modem.Send("\n+CRING: VOICE\r\n");
    modem.Send(kCaller);
    EXPECT_EQ(Info("RingCount"), 2U);
    EXPECT_THAT(Journal(Kind::Power), SizeIs(1));
    EXPECT_THAT(Journal(Kind::User), IsEmpty()) << "nobody presses the talk key";
}

// The phone application answers by the count, if the user has asked it to; a call that rang before must not add to it.
TEST_F(IncomingCall, ACallThatTheModemEndsLeavesNoRingsToTheNext) {
    for (const std::string_view end : {"3\r", "7\r", "%CPI: 1,1,0,0,1,0,\"0555\",129,,16\r\n", "%CPI: 1,7,0,0,1\r\n"}) {
        SCOPED_TRACE(end);
        modem.Send(kVoiceRing);
        modem.Send(kVoiceRing);
        modem.Send(end);
        platform::journal::Clear();
        modem.Send(kVoiceRing);
        EXPECT_EQ(Info("RingCount"), 1U);
        EXPECT_THAT(Journal(Kind::Power), SizeIs(1)) << "the first ring of a call wakes the device";
        List("");
    }
}

TEST_F(IncomingCall, TheCallerIsReportedWithAllThatTheModemKnows) {
    const RemotePartyRecord full{.params = 0xF,
                                 .address = Number(u"4930", AddressType::International),
                                 .subAddress = SubAddress(u"12", 128),
                                 .description = u"Bob",
                                 .validity = NumberValidity::Valid};
    EXPECT_THAT(Report("+CLIP: \"+4930\",145,\"12\",128,\"426F62\",0\r\n"),
                ElementsAre(Carries(Notify::CallerId, full)));
    EXPECT_EQ(Get<std::u16string>(Key::PhoneInfo, "MTCallID"), u"+4930");
    EXPECT_EQ(Info("LEDCount"), 2U);

    EXPECT_THAT(Report("+CLIP: \"\",128,,,,1\r\n"), ElementsAre(Carries(Notify::CallerId, 1576, 8, Bytes(1564), 2)));
    EXPECT_EQ(Get<std::u16string>(Key::PhoneInfo, "MTCallID"), u" ");

    EXPECT_THAT(Report("+COLP: \"555\",129\r\n"),
                ElementsAre(Carries(Notify::DialedId, RemotePartyRecord{.params = 1, .address = Number(u"555")})));
    for (const char* line : {"+CLIP: \"1\",129,,,,4\r\n", "+CLIP: \"1\",129,\"2\"\r\n", "+COLP: \"1\",129,,,,0\r\n"}) {
        EXPECT_THAT(Report(line), IsEmpty()) << line;
    }
    EXPECT_EQ(Get<std::u16string>(Key::PhoneInfo, "MTCallID"), u"555");
}

TEST_F(IncomingCall, AGarbledNameDoesNotHideTheCall) {
    const RemotePartyRecord caller{.params = 0x9, .address = Number(u"555"), .validity = NumberValidity::Valid};
    EXPECT_THAT(Report("+CLIP: \"555\",129,,,\"81\",0\r\n"), ElementsAre(Carries(Notify::CallerId, caller)));
    EXPECT_THAT(Report("+CCWA: \"555\",129,1,\"81\",0\r\n"),
                ElementsAre(Carries(Notify::CallWaiting, 1592, 3, 1, 0, caller)));
}

TEST_F(IncomingCall, TheFourthValidityIsKeptOnlyForTheOperatorsThatUseIt) {
    constexpr std::string_view kReport = "+CLIP: ,128,,,,3\r\n";
    EXPECT_EQ(Raw(Only<RemotePartyRecord>(Notify::CallerId, kReport).validity), 3U);
    Set(Key::Driver, "EnableKDNFeatures", 1U);
    Start();
    EXPECT_EQ(Raw(Only<RemotePartyRecord>(Notify::CallerId, kReport).validity), 4U);
}

TEST_F(IncomingCall, AWaitingCallTellsItsTypeAndLine) {
    const struct {
        DWORD callClass, type, addressId, ringingLine;
    } calls[] = {{89, 1, 1, 1}, {1, 1, 0, 0}, {256, 1, 1, 0}, {16, 2, 0, 0}, {4, 3, 0, 0}, {8, 0, 0, 0}};
    const RemotePartyRecord caller{.params = 0x9, .address = Number(u"555"), .validity = NumberValidity::Valid};
    for (const auto& call : calls) {
        EXPECT_THAT(Report("+CCWA: \"555\",129," + std::to_string(call.callClass) + ",,0\r\n"),
                    ElementsAre(Carries(Notify::CallWaiting, 1592, 3, call.type, call.addressId, caller)));
        EXPECT_EQ(Get(Key::Driver, "RingingAddressId"), call.ringingLine);
    }
    EXPECT_EQ(Only<CallWaitingInfoRecord>(Notify::CallWaiting, "+CCWA: ,128,1\r\n").params, 1U);
}

TEST_F(IncomingCall, AReportIsToldFromTheReplyThatStartsTheSameWay) {
    EXPECT_THAT(Ask("AT+CLIP?\r", std::string(kCaller) + "+CLIP: 1,1\r\n0\r", Ioctl::GetCallerIdSettings),
                SucceedsWith(16, 3, 2, 2));
    EXPECT_THAT(Ask("AT+CCWA=1,2\r", "+CCWA: 1,1\r\n0\r", Ioctl::GetCallWaitingSettings, 0), SucceedsWith(1));
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Is(Notify::CallerId)));
    EXPECT_EQ(Get<std::u16string>(Key::PhoneInfo, "MTCallID"), u"+4930");
}

class AutoPickUp : public CallsTest {
protected:
    static constexpr std::string_view kKey = R"(HKEY_CURRENT_USER\ControlPanel\AutoPickUp)";

    AutoPickUp() {
        Set(kKey, "AutoPickUp", 1U);
        Set(R"(HKEY_CURRENT_USER\ControlPanel\Sounds\RingTone0)", "Sound", u"*none*");
    }
};

TEST_F(AutoPickUp, IsSuspendedWhileACallRingsSilently) {
    Start();
    modem.Send(kVoiceRing);
    EXPECT_EQ(Get(kKey, "AutoPickUp"), 1U) << "without the switch";

    Set(Key::Driver, "DisableAutoPickupAtSilentMode", 1U);
    Start();
    for (const bool restart : {false, true}) {
        modem.Send(kVoiceRing);
        LineIs(3);
        EXPECT_EQ(Get(kKey, "AutoPickUp"), 0U);
        EXPECT_EQ(Get(kKey, "AutoPickUpBackup"), 999U);
        restart ? Start() : void(LineIs(0));
        EXPECT_EQ(Get(kKey, "AutoPickUp"), 1U);
        EXPECT_EQ(Get(kKey, "AutoPickUpBackup"), 0U);
    }

    Set(kKey, "AutoPickUp", 0U);
    modem.Send(kVoiceRing);
    LineIs(0);
    EXPECT_EQ(Get(kKey, "AutoPickUp"), 0U) << "the user had switched it off";
}

TEST_F(AutoPickUp, TheTestSimAnswersByItself) {
    Start();
    modem.Always("AT+CRSM=192,28480,", "+CRSM: 144,0,0000001C6F40040011F0AA0102010E\r\n0\r");
    modem.Always("AT+CRSM=178,28480,", "+CRSM: 144,0,058199999999FFFFFFFFFFFFFFFF\r\n0\r");
    BringSimUp(modem, client, {.imsi = "001010123456789"});
    modem.AnswerAll(5s);
    platform::journal::Clear();
    modem.Send(kVoiceRing);
    Advance(10ms);
    EXPECT_THAT(Journal(Kind::User), ElementsAre("key 0x72 down", "key 0x72 up"));
}

class CallFirewall : public CallsTest {
protected:
    static constexpr std::string_view kKey = R"(HKEY_LOCAL_MACHINE\Software\ZYT\RIL\RILConfig)";
    static constexpr std::string_view kUnwanted = "+CLIP: \"0666\",129\r\n";

    void SetUp() override {
        Set(Key::Driver, "EnableTavroCallFirewall", 1U);
        Set(kKey, "RejectDll", u"wall.dll");
        platform::model::SupplyExport<RejectIncomingCallExport>("wall.dll", "RejectIncomingCall",
                                                                [this](const WCHAR* number) -> DWORD {
                                                                    asked.emplace_back(number);
                                                                    return asked.back() == u"0666" ? 0x10002 : 0x10001;
                                                                });
        Start();
        platform::journal::Clear();
    }

    std::vector<std::u16string> asked;
};

TEST_F(CallFirewall, AnUnwantedCallLeavesNoTraceAndTheNextIsCheckedAgain) {
    EXPECT_THAT(Report(kVoiceRing), IsEmpty());
    EXPECT_THAT(Report(kUnwanted), IsEmpty());
    EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT+CHLD=0\r"));
    EXPECT_THAT(Journal(Kind::Power), IsEmpty());

    EXPECT_THAT(Report(kVoiceRing), IsEmpty());
    EXPECT_THAT(Report(kCaller), ElementsAre(Carries(Notify::Ring, 32, 5, 1, Bytes(20)), Is(Notify::CallerId)));
    EXPECT_THAT(Journal(Kind::Power), SizeIs(1));
    EXPECT_THAT(Report(std::string(kVoiceRing) + std::string(kCaller)),
                ElementsAre(Is(Notify::Ring), Is(Notify::CallerId)));
    EXPECT_THAT(asked, ElementsAre(u"0666", u"+4930"));

    Sent(Ioctl::Answer);
    EXPECT_THAT(Report("+CCWA: \"0666\",129,1\r\n"), IsEmpty());
    EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT+CHLD=0\r"));
}

TEST_F(CallFirewall, ACallThatTheModemEndsLetsTheNextCallerBeJudged) {
    constexpr std::string_view kAllowed = "+CLIP: \"0555\",129\r\n";
    const auto unwantedCallIsTurnedAway = [&] {
        EXPECT_THAT(Report(kVoiceRing), IsEmpty());
        EXPECT_THAT(Report(kUnwanted), IsEmpty());
        EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT+CHLD=0\r"));
    };
    for (const std::string_view end : {"3\r", "7\r", "%CPI: 1,1,0,0,1,0,\"0555\",129,,16\r\n", "%CPI: 1,7,0,0,1\r\n"}) {
        SCOPED_TRACE(end);
        EXPECT_THAT(Report(kVoiceRing), IsEmpty());
        EXPECT_THAT(Report(kAllowed), ElementsAre(Is(Notify::Ring), Is(Notify::CallerId)));
        modem.Send(end);
        unwantedCallIsTurnedAway();
    }

    // The caller hangs up while a command waits for its reply, and the report comes in pieces.
    EXPECT_THAT(Report(std::string(kVoiceRing) + std::string(kAllowed)),
                ElementsAre(Is(Notify::Ring), Is(Notify::CallerId)));
    const HRESULT id = client.Request(Ioctl::GetSignalQuality);
    modem.Expect("AT+CSQ\r");
    modem.Send("3");
    modem.Send("\r+CSQ: 10,0\r\n");
    modem.Send(kOk);
    EXPECT_THAT(client.Completion(id), Succeeds());
    unwantedCallIsTurnedAway();
    EXPECT_THAT(asked,
                ElementsAre(u"0555", u"0666", u"0555", u"0666", u"0555", u"0666", u"0555", u"0666", u"0555", u"0666"));
}

// The modem ends its calls without a word when it restarts or its radio goes off.
TEST_F(CallFirewall, ACallThatARestartOrTheRadiosSwitchOffEndsLetsTheNextCallerBeJudged) {
    const std::pair<std::string_view, std::function<void()>> ends[] = {
        {"restart",
         [&] {
             modem.Send("\r\nAT-Command Interpreter ready\r\n");
             AnswerSimStartUp(modem);
         }},
        {"radio off and on",
         [&] {
             client.Request(Ioctl::SetEquipmentState, EquipmentState::Minimum);
             modem.AnswerAll(10s);
             BringSimUp(modem, client);
         }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        EXPECT_THAT(Report(kVoiceRing), IsEmpty());
        EXPECT_THAT(Report("+CLIP: \"0555\",129\r\n"), ElementsAre(Is(Notify::Ring), Is(Notify::CallerId)));
        EXPECT_THAT(Report(kVoiceRing), ElementsAre(Is(Notify::Ring)));
        EXPECT_EQ(Info("RingCount"), 2U);
        end();

        EXPECT_THAT(Report(kVoiceRing), IsEmpty()) << "held until the caller is known";
        EXPECT_EQ(Info("RingCount"), 1U);
        EXPECT_THAT(Report(kUnwanted), IsEmpty());
        EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT+CHLD=0\r"));
    }
    EXPECT_THAT(asked, ElementsAre(u"0555", u"0666", u"0555", u"0666"));
}

TEST_F(CallFirewall, TheUsersOwnCallIsNeverJudged) {
    for (const char* own : {"+COLP: \"0666\",129\r\n", "+COLP: \"555\",129\r\n"}) {
        EXPECT_THAT(Report(own), ElementsAre(Is(Notify::DialedId))) << own;
    }
    EXPECT_THAT(modem.AnswerAll(), IsEmpty()) << "a held call would go with AT+CHLD=0";
    EXPECT_THAT(asked, IsEmpty());

    EXPECT_THAT(Report("+CCWA: \"0666\",129,1\r\n"), IsEmpty()) << "the check is still there for a caller";
    EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT+CHLD=0\r"));
}

TEST_F(CallFirewall, ARingIsReleasedExactlyWhenOneIsHeld) {
    EXPECT_THAT(Report("+COLP: \"555\",129\r\n"), ElementsAre(Is(Notify::DialedId)));
    List("");

    platform::registry::DeleteValue(kKey, "RejectDll");
    EXPECT_THAT(Report("+CRING: SYNC\r\n"), ElementsAre(Is(Notify::VideoRing)));
    EXPECT_THAT(Report(kUnwanted), ElementsAre(Carries(Notify::Ring), Is(Notify::CallerId)));
    List("");

    Sent(Ioctl::SetCallerIdStatus, ServiceStatus::Disabled);
    platform::journal::Clear();
    EXPECT_THAT(Report(kVoiceRing), ElementsAre(Is(Notify::Ring))) << "no number will come";
    EXPECT_THAT(Journal(Kind::Power), SizeIs(1));
}

// The plug-in takes a number's first digit for its type.
class RemoteCallType : public CallsTest {
protected:
    void SetUp() override {
        constexpr std::string_view kKey = R"(HKEY_LOCAL_MACHINE\Comm\Cellular\RIL\RemoteCalltype)";
        Set(kKey, "CalltypeDLL", u"types.dll");
        Set(kKey, "CalltypeFunction", u"TypeOf");
        platform::model::SupplyExport<RemoteCallTypeExport>(
            "types.dll", "TypeOf",
            [](const RemotePartyRecord* party) -> DWORD { return party->address.address[0] - u'0'; });
        Start();
    }

    DWORD ListedType(const std::string& call) { return Raw(List("+CLCC: " + call + "\r\n").at(0).callType); }
};

TEST_F(RemoteCallType, ARingWaitsForTheCallersNumberAndTheAnswerUsesItsType) {
    EXPECT_THAT(Report(kVoiceRing), IsEmpty());
    EXPECT_THAT(Report("+CLIP: \"300\",129\r\n"),
                ElementsAre(Is(Notify::CallerId), Carries(Notify::Ring, 32, 1, 3, Bytes(20))));
    EXPECT_EQ(Only<RingInfoRecord>(Notify::Ring, kVoiceRing).callType, CallType::Fax);
    Sent(Ioctl::Answer);
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::Connect, 16, 1, 3, 0)));
    EXPECT_THAT(Report(kVoiceRing), IsEmpty()) << "the next call has a type of its own";
}

TEST_F(RemoteCallType, ARingThatTheCallListTypesGoesOutWithTheNextLineWhateverItIs) {
    EXPECT_THAT(Report(kVoiceRing), IsEmpty());
    List("+CLCC: 1,1,4,0,0,\"300\",129\r\n");
    EXPECT_THAT(Report("noise\r\n"), ElementsAre(Carries(Notify::Ring, 32, 1, 3, Bytes(20))));
}

TEST_F(RemoteCallType, AProgressReportTypesTheRingBeforeOrAfterIt) {
    constexpr std::string_view kProgress = "%CPI: 1,4,0,0,1,0,\"300\",129\r\n";
    modem.Send(kProgress);
    EXPECT_EQ(Only<RingInfoRecord>(Notify::Ring, kVoiceRing).callType, CallType::Fax);
    List("");
    EXPECT_THAT(Report(kVoiceRing), IsEmpty());
    EXPECT_THAT(Report(kProgress), ElementsAre(Is(Notify::CallProgress), Carries(Notify::Ring, 32, 1, 3, Bytes(20))));
}

TEST_F(RemoteCallType, ARingWhoseCallHasEndedIsNeverSent) {
    modem.Send(kVoiceRing);
    modem.Send("3\r");
    EXPECT_THAT(Report("%CPI: 1,9,0,0,0,0,\"300\",129\r\n"), ElementsAre(Is(Notify::CallProgress)));
}

TEST_F(RemoteCallType, AListedCallKeepsItsTypeUntilItLeavesTheList) {
    Sent(Ioctl::Dial, ToDial("+500", CallType::Data));
    EXPECT_EQ(ListedType("1,0,2,0,0,\"+500\",145"), 2U) << "as dialled";
    EXPECT_EQ(ListedType("1,0,0,0,0,\"300\",129"), 2U) << "as cached";
    EXPECT_EQ(ListedType("2,1,0,2,0,\"700\",129"), 3U) << "as the modem says: 7 is no type";
    EXPECT_EQ(ListedType("1,1,0,0,0,\"400\",129"), 4U) << "as the plug-in says";

    EXPECT_EQ(Only<CallWaitingInfoRecord>(Notify::CallWaiting, "+CCWA: \"+900\",145,4\r\n").callType, CallType::Fax);
    EXPECT_EQ(ListedType("3,1,5,0,0,\"+900\",145"), 3U) << "as it was announced";
}

}  // namespace
}  // namespace vantor::test
