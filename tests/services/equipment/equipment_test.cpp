#include "vantor/equipment.h"

#include "support/bench.h"

namespace vantor::test {
namespace {

using Equipment = RunningDriverTest;

constexpr std::string_view kLine2Unread = R"(HKEY_CURRENT_USER\System\State\Messages\vmail\Line2\Unread)";

TEST_F(Equipment, InfoJoinsTheTwoVersionsAndCanCutTheSerialNumber) {
    constexpr std::string_view kQuery = "AT+CGMI;+CGMM;@v;+RADIOVER;+CGSN\r";
    constexpr std::string_view kReply = "Maker\r\n\r\n42\r\n1.5\r\n+RADIOVER: 3.07\r\n3539050012345601\r\n0\r";

    const auto info = Ask(kQuery, kReply, Ioctl::GetEquipmentInfo).As<EquipmentInfoRecord>();
    EXPECT_EQ(info.params, 0xFU);
    EXPECT_STREQ(info.manufacturer, "Maker");
    EXPECT_STREQ(info.model, "42");
    EXPECT_STREQ(info.revision, "3.07_1.5");
    EXPECT_STREQ(info.serialNumber, "3539050012345601");

    Set(Key::Driver, "EnableShortIMEI", 1U);
    EXPECT_STREQ(Ask(kQuery, kReply, Ioctl::GetEquipmentInfo).As<EquipmentInfoRecord>().serialNumber,
                 "353905001234560");
    EXPECT_THAT(Ask(kQuery, "Maker\r\nModel\r\n0\r", Ioctl::GetEquipmentInfo), FailsWith(E_FAIL));
}

TEST_F(Equipment, TheStateQueryTellsTheDriverWhetherTheRadioIsOff) {
    EXPECT_THAT(Ask("AT+CFUN?\r", "+CFUN: 4\r\n0\r", Ioctl::GetEquipmentState), SucceedsWith(20, 7, 1, 5, 1));
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetSignalQuality)), FailsWith(Error::RadioOff));

    EXPECT_THAT(Ask("AT+CFUN?\r", "+CFUN: 7\r\n0\r", Ioctl::GetEquipmentState), SucceedsWith(20, 7, 0, 0, 1));
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetSignalQuality)), FailsWith(Error::RadioOff));

    EXPECT_THAT(Ask("AT+CFUN?\r", "+CFUN: 1\r\n0\r", Ioctl::GetEquipmentState), SucceedsWith(20, 7, 2, 2, 1));
    EXPECT_THAT(Ask("AT+CSQ\r", "+CSQ: 1,1\r\n0\r", Ioctl::GetSignalQuality), Succeeds());
}

TEST_F(Equipment, RadioOffClearsTheReadyMaskAndTheVoiceMailCount) {
    Set(kLine2Unread, "Count", 3U);
    Set(Key::Driver, "SIMState", 1U);

    EXPECT_THAT(Ask("AT+CFUN=0\r", kOk, Ioctl::SetEquipmentState, EquipmentState::Minimum), Succeeds());
    EXPECT_THAT(
        client.Broadcasts(Notify::EquipmentState),
        ElementsAre(Carries(Notify::EquipmentState, 20, 4, 0, 0, 0), Carries(Notify::EquipmentState, 20, 7, 1, 1, 0)));
    EXPECT_EQ(Get(kLine2Unread, "Count"), 0U);
    EXPECT_EQ(Get(Key::Driver, "SIMState"), 0U);
    EXPECT_EQ(Get(Key::Platform, "LastEquipmentState"), 1U);

    EXPECT_EQ(client.Request(Ioctl::EnableStatusReports), S_OK);
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(Equipment, RadioOnInitialisesTheModemAgainBeforeAnyRequest) {
    const HRESULT on = client.Request(Ioctl::SetEquipmentState, EquipmentState::Full);
    client.Request(Ioctl::GetSignalQuality);
    for (const char* command :
         {"AT+GTKC=2\r", "AT+CFUN=1\r", "ATE0\r", "AT+CLIP=1\r", "AT+CLIR=0\r", "AT+ZYTNV=1,12,8,6\r", "AT+HSDPA=2\r",
          "AT+ZYTAGPS=5\r", "AT+ZYTENS=0\r", "AT\r", "AT+CSQ\r"}) {
        modem.Expect(command).Ok();
    }
    EXPECT_THAT(client.Completion(on), Succeeds());
}

TEST_F(Equipment, StatesOutsideTheTableAreRefused) {
    for (const DWORD state : {0, 6}) EXPECT_EQ(client.Request(Ioctl::SetEquipmentState, state), E_INVALIDARG);
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(Equipment, StatusReportsAreSwitchedTogether) {
    EXPECT_EQ(client.Request(Ioctl::DisableStatusReports), S_OK);
    EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT%CSQ=0\r", "AT+CREG=0\r", "AT+CGREG=0\r"));
}

TEST_F(Equipment, SignalQualityUsesThePhonesScale) {
    const struct {
        std::string values;
        LONG strength;
        LONG errorRate;
    } cases[] = {{"99,99", -1, -1}, {"0,0", -113, 14}, {"2,7", -109, 1810}, {"3,8", -93, -1}, {"31,3", -37, 113}};
    for (const auto& [values, strength, errorRate] : cases) {
        EXPECT_THAT(Ask("AT+CSQ\r", "\r\n+CSQ: " + values + "\r\n0\r", Ioctl::GetSignalQuality),
                    SucceedsWith(32, 0x3F, strength, -113, -51, errorRate, -110, -60));
        EXPECT_THAT(Report("%CSQ: " + values + "\r\n"),
                    ElementsAre(Carries(Notify::SignalQuality, 32, 0x3F, strength, -113, -51, errorRate, -110, -60)));
    }
    EXPECT_THAT(Ask("AT+CSQ\r", "+CSQ: 100,0\r\n0\r", Ioctl::GetSignalQuality), FailsWith(E_FAIL));
}

TEST_F(Equipment, WithoutRegistrationThereIsNoCellAndNoSystemType) {
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetCellTowerInfo)), FailsWith(E_FAIL));
    EXPECT_THAT(Ask("AT\r", kOk, Ioctl::GetCurrentSystemType), SucceedsWith(0));
}

}  // namespace
}  // namespace vantor::test
