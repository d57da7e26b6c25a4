#include "support/bench.h"
#include "support/sim_card.h"
#include "vantor/equipment.h"
#include "vantor/network.h"

namespace vantor::test {
namespace {

class ModemReports : public DriverTest {
protected:
    // From the readout of the phone information, which is written into the request.
    DWORD SignalLevel() {
        constexpr DWORD kKey = 10;
        std::array<DWORD, 22> words = {113, kKey + 1};
        HRESULT result = E_FAIL;
        ENTRY_POINT(*library, RIL_IOControl)
        (client.Handle(), Raw(Ioctl::DevSpecific), words.data(), sizeof words, &result, sizeof result, nullptr);
        return words[2 + kKey];
    }
};

TEST_F(ModemReports, ASignalLevelBecomesAStrengthAndIsRepeatedAfterARegistration) {
    Start();
    const auto quality = [](LONG strength) {
        return Carries(Notify::SignalQuality, 32, 0x3F, strength, -113, -51, -1, -110, -60);
    };
    for (const auto& [level, strength] : {std::pair{0U, -1}, {1, -87}, {2, -73}, {5, -1}, {4, -55}, {3, -67}}) {
        EXPECT_THAT(Report("@ZYTCSQ: " + std::to_string(level) + "\r\n"), ElementsAre(quality(strength)));
        EXPECT_EQ(SignalLevel(), level);
    }
    EXPECT_THAT(Report("+CREG: 2\r\n"), Contains(quality(-67)));
    modem.Send("AT-Command Interpreter ready\r\n");
    modem.AnswerAll();
    EXPECT_THAT(Report("+CREG: 0\r\n"), Not(Contains(Is(Notify::SignalQuality))));
}

TEST_F(ModemReports, WithoutASimTheLevelComesFromTheQuery) {
    Start();
    client.Request(Ioctl::SetEquipmentState, EquipmentState::Full);
    AnswerSimStartUp(modem, {.replies = {{"AT+CRSM", "+CME ERROR: 10\r"}, {"AT+CPIN", "+CME ERROR: 10\r"}}});
    for (const auto& [rssi, level] : {std::pair{6, 1U}, {7, 2}, {16, 3}, {17, 4}, {99, 0}, {31, 4}}) {
        modem.Always("AT+CSQ\r", "+CSQ: " + std::to_string(rssi) + ",0\r\n0\r");
        client.Completion(client.Request(Ioctl::GetSignalQuality));
        EXPECT_EQ(SignalLevel(), level) << rssi;
        Settle();
    }
}

TEST_F(ModemReports, AProxyAddressKeepsItsZeroBytesAndIsAlwaysTerminated) {
    Start();
    EXPECT_THAT(Report("+PCSCF: 1,2,0A000001\r\n"),
                ElementsAre(Carries(Notify::PcscfAddress, 1, 2, Bytes{10, 0, 0, 1}, Bytes(256))));
    EXPECT_THAT(Report("+PCSCF: 1,2," + std::string(600, '4') + "\r\n"),
                ElementsAre(Carries(Notify::PcscfAddress, 1, 2, Bytes(259, 0x44), Bytes(1))));
    EXPECT_THAT(Report("+PCSCF: 1,2,0A0\r\n"), IsEmpty());
}

TEST_F(ModemReports, AFatalErrorIsShownOnlyOnRequest) {
    Start();
    Report("\r[WCDMA] FATAL: first\r\n");
    Set(Key::Driver, "RadioFlags", 0x1000000U);
    Settle();
    Report("\r[WCDMA] harmless\r\n\r[WCDMA] FATAL: second\r\n");
    EXPECT_THAT(Journal(Kind::User), ElementsAre("Radio Fatal: FATAL: second"));
}

TEST_F(ModemReports, SmartRoamingOffersOneSearchAndShowsOnlyChanges) {
    Set(Key::NetworkSelection, "Option", 0U);
    Start();
    BringSimUp(modem, client);
    const auto roaming = [&](const std::string& values) {
        platform::journal::Clear();
        EXPECT_THAT(Report("+ZYT_DATA_ROAMING: " + values + "\r\n"), IsEmpty());
        return Journal(Kind::User);
    };
    roaming("1,0");
    Report("@ZYTDIS: F2\r\n@ZYTDIS: F3\r\n");
    EXPECT_THAT(Journal(Kind::Program), Contains(R"(\Windows\Roamwise.exe)").Times(1));

    client.Request(Ioctl::DevSpecific, 3140, 1);
    modem.AnswerAll();
    EXPECT_THAT(roaming("2,1"), ElementsAre("Smart PS Roaming: Success"));
    EXPECT_THAT(roaming("2,1"), IsEmpty());
    EXPECT_THAT(roaming("2,0"), ElementsAre("Smart PS Roaming: Change to Failed"));
    EXPECT_THAT(roaming("2,1"), ElementsAre("Smart PS Roaming: Change to Success"));
    EXPECT_THAT(roaming("0,0"), IsEmpty());
    EXPECT_THAT(roaming("2,0"), IsEmpty());
}

}  // namespace
}  // namespace vantor::test
