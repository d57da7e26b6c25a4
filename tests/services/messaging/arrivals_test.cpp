#include "platform/library.h"
#include "platform/power.h"
#include "platform/push_router.h"
#include "samples.h"
#include "support/bench.h"
#include "support/sim_card.h"

namespace vantor::test::sms {
namespace {

std::string NewMessage(const Deliver& message) {
    return Format("\r\n+CMT: ,%u\r\n%s%s\r\n", message.Hex().size() / 2, kCentre, message.Hex());
}

// A status report without its service centre, its length in octets.
std::string NewStatusReport(const std::string& tpdu) {
    return Format("+CDS: %u\r\n%s\r\n", tpdu.size() / 2, tpdu);
}

DWORD UnattendedTimeLeft() {
    DWORD deadline = 0;
    platform::WithUnattendedBlock([&](const platform::UnattendedBlock& block) { deadline = block.deadline; });
    return deadline - TickCount();
}

class Arrivals : public DriverTest {
protected:
    // The code of the last notification for the report; none if there was none.
    Notify CodeFor(std::string_view report) {
        const auto records = Report(report);
        return records.empty() ? Notify{} : Notify{records.back().code};
    }

    bool Wakes(std::string_view report) {
        platform::journal::Clear();
        Report(report);
        return std::ranges::count(Journal(Kind::Power), "notification 6, 0") > 0;
    }
};

TEST_F(Arrivals, AMessageIsDeliveredOnceInEveryFramingAndHoweverItIsSplit) {
    Start();
    const std::string tpdu = Deliver{}.Hex();
    for (const std::string& report :
         {NewMessage({}), "+CMT: \"Ann\",24\r\n" + tpdu + "\r\n", "+CMT: ,24\r\n+49172227004" + tpdu + "\r\n"}) {
        for (const char byte : report) modem.Send({&byte, 1});
        const auto records = client.Broadcasts();
        ASSERT_THAT(records, ElementsAre(Is(Notify::MessageCopy), Is(Notify::Message))) << report;
        EXPECT_EQ(records[0].data, records[1].data);
        EXPECT_EQ(TextOf(records[1].As<MessageRecord>().deliver.originator), u"491701234567");
    }
    EXPECT_EQ(Get(Key::PhoneSetting, "Last_SMS_Tick"), TickCount());
}

TEST_F(Arrivals, ABadMessageIsDroppedAndHarmsNeitherTheNextNorAnAwaitedReply) {
    Start();
    const std::string pdu = kCentre + Deliver{}.Hex();
    const HRESULT id = client.Request(Ioctl::SendStoredMsg, 1, 0);
    modem.Expect("AT+CMSS=1\r");
    // The same message with one character that is no hexadecimal digit, in the address and in the text.
    const std::string blotted = kCentre + Deliver{.originator = "0C91947110325G76"}.Hex();
    const std::string smudged = kCentre + Deliver{.data = "05E8329BFD0G"}.Hex();
    for (const std::string& bad :
         {"+CMT: ,024\r\n" + pdu, "+CMT: ,40\r\n" + pdu, "+CMT: ,23\r\n" + pdu, "+CMT: ,2147483672\r\n" + pdu,
          std::string("+CMT: ,1\r\nFF91"), "+CMT: ,24\r\n" + blotted, "+CMT: ,24\r\n" + smudged,
          "+CDS: 25\r\n" + StatusReport("0 "), std::string("+CBM: 7\r\n001200320111EG"),
          // Digits that do not pair up make no PDU.
          "+CDS: 51\r\n" + StatusReport("07") + "8", std::string("+CBM: 0\r\n001200320111E")}) {
        EXPECT_THAT(Report(bad + "\r\n" + NewMessage({})), SizeIs(2)) << bad;
    }
    modem.Reply("+CMSS: 5\r\n0\r");
    EXPECT_THAT(client.Completion(id), SucceedsWith(5));
    EXPECT_THAT(Report(NewMessage({.protocol = "40"})), ElementsAre(Is(Notify::MessageCopy)));
}

TEST_F(Arrivals, AStatusReportMayBeCountedInCharactersOrInOctets) {
    Start();
    for (const char* length : {"50", "25"}) {
        for (const std::string& centre : {kCentre, std::string()}) {
            EXPECT_THAT(Report(Format("+CDS: %s\r\n%s%s\r\n", length, centre, StatusReport("07"))),
                        ElementsAre(Is(Notify::StatusReport)))
                << length << ' ' << centre;
        }
    }
}

TEST_F(Arrivals, ATimeStampThatNamesNoRealTimeIsLeftOutOfTheMessage) {
    Start();
    // 1 January 2020 with the month and with the day 0, 30 February 2020, a second of the digits 2 and 10, a zone of
    // the digits 10 and 0, zones of 57 quarters east and of 70 west
    for (const std::string stamp : {"02001021436500", "02100021436500", "02200321436500", "0210102143A200",
                                    "021010214365A0", "02101021436575", "0210102143650F"}) {
        const auto delivered = Report(NewMessage({.time = stamp}));
        ASSERT_THAT(delivered, ElementsAre(Is(Notify::MessageCopy), Is(Notify::Message))) << stamp;
        const auto message = delivered[1].As<MessageRecord>();
        EXPECT_EQ(message.params, 0x09000A0FU) << stamp;
        EXPECT_EQ(message.deliver.centreTime, CalendarTime{}) << stamp;
        EXPECT_EQ(HexOf(message.deliver.userData.text, 5), "E8329BFD06") << stamp;

        const auto discharged = Report(NewStatusReport("0607" + kParty + kNoon + stamp + "00"));
        ASSERT_THAT(discharged, ElementsAre(Is(Notify::StatusReport))) << stamp;
        const auto report = discharged[0].As<MessageRecord>();
        EXPECT_EQ(Pack(report.params, report.statusReport.reference), Pack(0x3096, 7)) << stamp;
        EXPECT_EQ(report.statusReport.centreTime, (CalendarTime{2020, 1, 0, 1, 12, 34, 56}));
        EXPECT_EQ(report.statusReport.dischargeTime, CalendarTime{}) << stamp;

        const auto stamped = Report(NewStatusReport("0607" + kParty + stamp + kNoon + "00"));
        ASSERT_THAT(stamped, ElementsAre(Is(Notify::StatusReport))) << stamp;
        EXPECT_EQ(stamped[0].As<MessageRecord>().params, 0x3116U) << stamp;
    }
    // The leap day is real, and so are zones up to 14 hours either way.
    const std::pair<std::string, CalendarTime> real[] = {
        {"02209221436500", {2020, 2, 0, 29, 12, 34, 56}},  {"0210102143650A", {2020, 1, 0, 1, 17, 34, 56}},
        {"02101021436565", {2019, 12, 0, 31, 22, 34, 56}}, {"0210102143656D", {2020, 1, 0, 2, 2, 34, 56}},
        {"02101021436532", {2020, 1, 0, 1, 6, 49, 56}},
    };
    for (const auto& [stamp, utc] : real) {
        const auto delivered = Report(NewMessage({.time = stamp}));
        ASSERT_THAT(delivered, ElementsAre(Is(Notify::MessageCopy), Is(Notify::Message))) << stamp;
        EXPECT_EQ(delivered[1].As<MessageRecord>().deliver.centreTime, utc) << stamp;
        const auto discharged = Report(NewStatusReport("0607" + kParty + kNoon + stamp + "00"));
        ASSERT_THAT(discharged, ElementsAre(Is(Notify::StatusReport))) << stamp;
        EXPECT_EQ(discharged[0].As<MessageRecord>().statusReport.dischargeTime, utc) << stamp;
    }
}

TEST_F(Arrivals, AnAddressOfAnOddNumberOfDigitsEndsWhereItsLengthSays) {
    Start();
    const auto delivered = Report(NewMessage({.originator = "03814321"}));
    ASSERT_THAT(delivered, ElementsAre(Is(Notify::MessageCopy), Is(Notify::Message)));
    EXPECT_EQ(TextOf(delivered[1].As<MessageRecord>().deliver.originator), u"341");
    const auto reported = Report(NewStatusReport("06070B91947110325476" + kNoon + kNoon + "00"));
    ASSERT_THAT(reported, ElementsAre(Is(Notify::StatusReport)));
    EXPECT_EQ(TextOf(reported[0].As<MessageRecord>().statusReport.recipient), u"49170123456");
}

// The parameter indicator may run over further octets (bit 7); the first one tells which fields follow.
TEST_F(Arrivals, AStatusReportKeepsTheFieldsOfAnExtendedParameterIndicator) {
    Start();
    const struct {
        std::string indicator, fields;
        DWORD params;
        ProtocolId protocolId;
        Alphabet alphabet;
        DWORD textLength;
        std::string text;
    } cases[] = {
        {"8600", "080400480069", 0x9003996, ProtocolId::Unknown, Alphabet::Ucs2, 2, "00480069"},
        {"878000", "4100" + kHello, 0x9003B96, ProtocolId::ReplaceType1, Alphabet::Default, 5, "E8329BFD06"},
        {"8107", "41", 0x3396, ProtocolId::ReplaceType1, Alphabet{}, 0, ""},
        // The end of the PDU ends the indicator's extensions, and the fields that it names but that are not there
        // whole are left out.
        {"80", "", 0x3196, ProtocolId{}, Alphabet{}, 0, ""},
        {"01", "", 0x3196, ProtocolId{}, Alphabet{}, 0, ""},
        {"07", "41", 0x3396, ProtocolId::ReplaceType1, Alphabet{}, 0, ""},
        {"06", "00" + kHello.substr(0, 8), 0x3996, ProtocolId{}, Alphabet::Default, 0, ""},
    };
    for (const auto& [indicator, fields, params, protocolId, alphabet, textLength, text] : cases) {
        const auto reported = Report(NewStatusReport(StatusReport("07") + indicator + fields));
        ASSERT_THAT(reported, ElementsAre(Is(Notify::StatusReport))) << indicator;
        const auto message = reported[0].As<MessageRecord>();
        const StatusReportFields& report = message.statusReport;
        EXPECT_EQ(message.params, params) << indicator;
        EXPECT_EQ(Pack(report.protocolId, report.coding.alphabet), Pack(protocolId, alphabet)) << indicator;
        EXPECT_EQ(report.userData.textLength, textLength) << indicator;
        EXPECT_EQ(HexOf(report.userData.text, text.size() / 2), text) << indicator;
    }
}

TEST_F(Arrivals, StoredMessagesAreAnnouncedWithTheirPlace) {
    Start();
    EXPECT_THAT(
        Report("+CMTI: \"SM\",3\r\n+CBMI: \"BM\",4\r\n+CMTI: \"SM\",03\r\n+CDSI: \"ME\",5\r\n"),
        ElementsAre(Carries(Notify::MessageInSim, 16, 3, 2, 3), Carries(Notify::BroadcastMessageInSim, 16, 3, 1, 4),
                    Carries(Notify::StatusReportInSim, 16, 3, 0, 5)));
}

TEST_F(Arrivals, SettingsKeepMessagesFromWakingTheDevice) {
    constexpr std::string_view kStored = "+CMTI: \"SM\",3\r\n";
    constexpr std::string_view kPolicies = R"(HKEY_LOCAL_MACHINE\Security\Policies\Policies)";
    Start();
    EXPECT_TRUE(Wakes(NewMessage({})));
    Set(kPolicies, "00001033", 0U);
    EXPECT_FALSE(Wakes(NewMessage({})));
    EXPECT_EQ(UnattendedTimeLeft(), 4000U);
    EXPECT_TRUE(Wakes(kStored));
    Set(kPolicies, "00001033", 1U);
    Set(Key::Driver, "DisableSMSWakeUpEvent", 1U);
    EXPECT_FALSE(Wakes(NewMessage({})));
    Set(Key::PhoneSetting, "UnattendedModeTimer", 9000U);
    EXPECT_FALSE(Wakes(kStored));
    EXPECT_EQ(UnattendedTimeLeft(), 9000U);
}

TEST_F(Arrivals, MessagesForThePhoneItselfDoNotWakeIt) {
    Set(Key::Driver, "EnableTavroWapPush", 1U);
    Set(R"(HKEY_LOCAL_MACHINE\Services\PTT)", "SMSTag2", u"PTT:");
    Start();
    EXPECT_FALSE(Wakes(NewMessage({.data = Text("PTT:call")})));
    EXPECT_THAT(Journal(Kind::Power), Not(::testing::Contains("idle timer reset")));
    platform::model::SetPowerState(platform::PowerState::Unattended);
    EXPECT_FALSE(Wakes(NewMessage({.coding = "08", .data = "08005000540054003A"})));
    EXPECT_THAT(Journal(Kind::Power), ::testing::Contains("idle timer reset"));
    EXPECT_TRUE(Wakes(NewMessage({.data = Text("PTT")})));

    const auto push = [](const char* mode) {
        return NewMessage(
            {.first = "44", .coding = "04", .data = "200605040B84C002" + std::string(46, '0') + mode + "00"});
    };
    EXPECT_FALSE(Wakes(push("10")));
    EXPECT_TRUE(Wakes(push("20")));
}

TEST_F(Arrivals, PelmarcVoiceMailIsDivertedWhenItArrivesAndWhenItIsRead) {
    Set(Key::PhoneSetting, "EnablePelmarcVMIRouter", 1U);
    Start();
    const Deliver counted{.protocol = "46", .data = Text("You have 12 new")};
    EXPECT_EQ(CodeFor(NewMessage(counted)), Notify::Message);

    BringSimUp(modem, client, {.imsi = "262021234567890"});
    EXPECT_EQ(CodeFor(NewMessage(counted)), Notify::VoiceMailIndication);
    EXPECT_EQ(CodeFor(NewMessage({.first = "44", .protocol = "46", .coding = "04", .data = "050401028007"})),
              Notify::VoiceMailIndication);
    for (const Deliver& other :
         {Deliver{.data = counted.data}, Deliver{.protocol = "46", .data = Text("Call 121 or 1 x")},
          Deliver{.protocol = "46", .data = Text("New: 1")}}) {
        EXPECT_EQ(CodeFor(NewMessage(other)), Notify::Message) << other.Hex();
    }

    const std::string stored = Deliver{.protocol = "41", .coding = "D8", .data = counted.data}.Hex();
    const auto read =
        Ask("AT+CMGR=1\r", Format("+CMGR: 0,,%u\r\n00%s\r\n0\r", stored.size() / 2, stored), Ioctl::ReadMsg, 1)
            .As<MessageInSimRecord>();
    EXPECT_EQ(Pack(read.params, read.status), Pack(0, 0));
    EXPECT_THAT(client.Broadcasts(Notify::VoiceMailIndication),
                ElementsAre(Carries(Notify::VoiceMailIndication, read.message)));
}

TEST_F(Arrivals, VoiceMailForASecondLineThatThePhoneLacksIsHidden) {
    Set(Key::Driver, "DisableALSSupport", 1U);
    Start();
    BringSimUp(modem, client, {.imsi = "234331234567890"});
    EXPECT_EQ(CodeFor(NewMessage({.originator = "04D09100"})), Notify::MessageCopy);
    EXPECT_EQ(CodeFor(NewMessage({.originator = "04D01100"})), Notify::Message);
}

TEST_F(Arrivals, AnEmailNotificationGoesToThePushRouter) {
    std::vector<std::string> pushes;
    platform::model::SupplyExport<platform::SubmitPush>("SPSL", "PushRouter", [&](const platform::PushMessage& push) {
        pushes.push_back(WideToAnsi(push.headers) + WideToAnsi(push.sender) + " " + BytesToHex(push.body));
        return S_OK;
    });
    Start();
    const std::string body =
        "06050400000000000000"
        "0302030AAF89" +
        std::string(106, '7');
    const auto report = [&](const std::string& data) {
        const std::string tpdu =
            Deliver{.first = "44", .originator = "129194711032547698BADC", .coding = "04", .data = data}.Hex();
        return Format("+CMT: ,%u\r\n089194712272001411%s\r\n", tpdu.size() / 2, tpdu);
    };
    EXPECT_EQ(CodeFor(report("45" + body)), Notify::Message);
    EXPECT_EQ(CodeFor(report("44" + body.substr(0, 136))), Notify::Message);
    EXPECT_THAT(pushes, ElementsAre("Content-Type: application/vnd.wap.emn+wbxml\r\nX-Wap-Application-Id: "
                                    "x-wap-application:emn.ua\r\n\r\n49170123456789*#ab " +
                                    body));
}

TEST_F(Arrivals, BroadcastPagesAreRoutedByTheSettings) {
    const std::string page = "+CBM: 0\r\n001200320111" + Text("Hi_5!").substr(2) + "\r\n";
    constexpr std::string_view kChannel221 = "+CBM: 7\r\n001200DD011141\r\n";
    Set(Key::PhoneExtendFunction, "CellBroadCastMessageRoute", 1U);
    Start();
    EXPECT_EQ(Report(page).at(0).As<MessageRecord>().broadcast.scope, GeographicalScope::CellImmediate);
    Set(Key::Driver, "EnableConvertGS0CBM", 1U);
    EXPECT_EQ(Report(page).at(0).As<MessageRecord>().broadcast.scope, GeographicalScope::Cell);
    EXPECT_EQ(CodeFor(page), Notify::BroadcastMessage);
    EXPECT_TRUE(Wakes(page));
    EXPECT_EQ(CodeFor(kChannel221), Notify::RoutedBroadcastMessage);
    EXPECT_FALSE(Wakes(kChannel221));

    Set(Key::Oem, "ShowCBMToHomeScreen", 1U);
    HomeScreenTextRecord shown;
    SafeCopyW(shown.text, u"Hi 5!" + std::u16string(88, u' '));
    EXPECT_THAT(Report(page), ElementsAre(Carries(Notify::HomeScreenBroadcast, shown)));
    EXPECT_FALSE(Wakes(page));
}

}  // namespace
}  // namespace vantor::test::sms
