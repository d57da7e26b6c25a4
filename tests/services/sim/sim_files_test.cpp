#include "services/sim/sim_files_bench.h"

namespace vantor::test {
namespace {

using SimFiles = SimFilesTest;
using enum SimCommand;

constexpr std::string_view kDirectoryQuery = "AT+CRSM=192,12032,0,0,15\r";

TEST_F(SimFiles, TheCommandHoldsOnlyWhatTheClientGave) {
    Start();
    const auto access = [](SimCommand command, DWORD params) {
        return Pack(command, 24, params, 0x6F3C, 1, 4, 2, Bytes{0xAB, 0x01});
    };
    EXPECT_THAT(AskSim("AT+CRSM=220,28476,1,4,2,AB01\r", kWritten, access(UpdateRecord, 0xF)),
                SucceedsWith(16, 3, 0x90, 0));
    EXPECT_THAT(AskSim("AT+CRSM=192,28476\r", Holds("00FF"), access(GetResponse, 0x7)), Gives("00FF"));
    EXPECT_THAT(AskSim("AT+CRSM=242\r", "+CRSM: 144\r\n0\r", access(Status, 0xE)), FailsWith(E_FAIL));

    for (const DWORD unknown : {0, 7}) {
        EXPECT_EQ(client.Request(Ioctl::SendRestrictedSimCmd, access(SimCommand{unknown}, 0xF)), E_INVALIDARG);
    }
}

TEST_F(SimFiles, TheIdentityFileStaysOutOfTheLogs) {
    Start();
    EXPECT_THAT(AskSim("AT+CRSM=176,28423,0,0,9\r", Holds("082926101032547698"), Access(ReadBinary, 0x6F07, 0, 0, 9)),
                Gives("082926101032547698"));
    EXPECT_THAT(Journal(), Each(Not(HasSubstr("1032547698"))));
}

TEST_F(SimFiles, TheRecordStatusIsReadFromTheBytesThatCame) {
    Start();
    const std::pair<std::string, ::testing::Matcher<Record>> cases[] = {
        {"144,0,000000B06F3A040011F0AA0102011C", SucceedsWith(20, 7, 3, 6, 28)},
        {"144,0,000000B06F3A040011F0AA01020300", SucceedsWith(20, 7, 2, 0, 0)},
        {"145,9,000001026F3A040011F0AA010200", SucceedsWith(20, 5, 1, 0, 258)},
        {"144,0,000001026F3A040011F0AA010207", SucceedsWith(20, 5, 0, 0, 0)},
        {"144,0,000001023F0001", SucceedsWith(20, 5, 4, 0, 0)},
        {"144,0,000000B06F3A040011F0AA010201", FailsWith(E_FAIL)},
        {"144,0,000000B06F3A040011F0AA0102", FailsWith(E_FAIL)},
        {"144,0,000001023F00", FailsWith(E_FAIL)},
        {"148,4", FailsWith(Error::InvalidIndex)},
    };
    for (const auto& [answer, outcome] : cases) {
        EXPECT_THAT(
            Ask("AT+CRSM=192,28474,0,0,15\r", "+CRSM: " + answer + "\r\n0\r", Ioctl::GetSimRecordStatus, 0x6F3A),
            outcome)
            << answer;
    }
    EXPECT_THAT(Ask("AT+CRSM=192,32528,0,0,22\r", Holds("000000007F1002"), Ioctl::GetSimRecordStatus, 0x7F10),
                SucceedsWith(20, 5, 5, 0, 0));
}

TEST_F(SimFiles, ACardThatNeedsTheCphsFilesSeemsToHaveNoDirectory) {
    const struct {
        int cardType;
        std::string serviceTable;
        bool hidden;
    } cases[] = {
        {2, "FFFFFFFFFF3FFE", true},
        {2, "000000000040", false},
        {2, "00000000000001", false},
        {2, "FFFF", true},
        {3, std::string(26, 'F') + "D9", true},
        {3, std::string(26, '0') + "0C", false},
    };
    for (const auto& [cardType, serviceTable, hidden] : cases) {
        SCOPED_TRACE(serviceTable);
        Set(Key::Driver, "ReadCPHS", 0U);
        Start();
        BringSimUp(cardType, "262011234567890");
        modem.Always("AT+CRSM=176,28472,0,0,", Holds(serviceTable));
        modem.Always(kDirectoryQuery, Holds("000000202F00040011F0AA01020120"));
        client.Request(Ioctl::SendRestrictedSimCmd, Access(ReadBinary, 0x6F38, 0, 0, 14));

        EXPECT_THAT(AskDriver(Ioctl::GetSimRecordStatus, 0x2F00), EndsWith(hidden ? Result::Error : Result::Ok));
        EXPECT_EQ(Get(Key::Driver, "ReadCPHS"), hidden);
    }
}

TEST_F(SimFiles, TheServiceTableIsReadBeforeTheDirectoryWhileTheOperatorNamesAreNotLoaded) {
    Start();
    BringSimUp(2, "262011234567890");
    EXPECT_THAT(AskDriver(Ioctl::GetSimRecordStatus, 0x2F00), FailsWith(E_FAIL));

    Report("+SIM_SWITCH\r\n");
    const HRESULT id = client.Request(Ioctl::GetSimRecordStatus, 0x2F00);
    modem.Expect("AT+CRSM=176,28472,0,0,7\r").Reply(Holds("00000000008000"));
    modem.Expect(kDirectoryQuery).Reply(Holds("000000202F00040011F0AA01020120"));
    EXPECT_THAT(client.Completion(id), Succeeds());
}

TEST_F(SimFiles, OneNetworksPlainSimsSeemToHaveNoDirectoryEither) {
    Start();
    EXPECT_THAT(Ask(kDirectoryQuery, kNotFound, Ioctl::GetSimRecordStatus, 0x2F00), FailsWith(E_FAIL));
    BringSimUp(1, "466881234567890");
    EXPECT_THAT(AskDriver(Ioctl::GetSimRecordStatus, 0x2F00), FailsWith(E_FAIL));
}

TEST_F(SimFiles, OnlyTheTestNetworkSwitchesTheTestSettingsOn) {
    constexpr std::string_view kPhoneKey = R"(HKEY_LOCAL_MACHINE\SOFTWARE\ZYT\PHONE)";
    Start();
    BringSimUp(1, "262011234567890");
    EXPECT_EQ(Get(Key::Driver, "IsTestSIM"), 0U);
    EXPECT_EQ(Get(kPhoneKey, "QueryVideoCFAsInit"), std::nullopt);

    EXPECT_THAT(BringSimUp(1, "999991234567890"), Each(Not(HasSubstr("28480"))));
    EXPECT_EQ(Get(kPhoneKey, "QueryVideoCFAsInit"), 0U);
    EXPECT_EQ(Get(Key::Driver, "NIEnable"), std::nullopt);

    const auto commands = BringSimUp(1, "001011234567890",
                                     {{"AT+CRSM=192,28480", Holds("000000106F40040011F0AA01020110")},
                                      {"AT+CRSM=178,28480", Holds("41FF058199999999FFFFFFFFFFFFFFFF")}});
    EXPECT_THAT(commands, Contains("AT+CRSM=178,28480,1,4,16\r").Times(1));
    for (const char* setting : {"IsTestSIM", "NIEnable", "DisableNewNITZ"}) EXPECT_EQ(Get(Key::Driver, setting), 1U);
    EXPECT_EQ(Get(R"(HKEY_CURRENT_USER\ControlPanel\Backlight)", "LightSensorPollingEnable"), 0U);
}

TEST_F(SimFiles, OneThreadKeepsAskingForTheOwnNumber) {
    Start();
    BringSimUp(1, "001011234567890");
    modem.Always("AT+CRSM=192,28480", kNotFound);
    BringSimUp(1, "001011234567890");
    modem.Always("AT+CRSM=", kNotFound);
    modem.AnswerAll();
    modem.AnsweredInBackground();
    Advance(15s);
    EXPECT_THAT(modem.AnsweredInBackground(), Contains("AT+CRSM=192,28480,0,0,0\r").Times(10));

    modem.Always("AT+CRSM=192,28480", Holds("1C"));
    Advance(5min);
    EXPECT_THAT(modem.AnsweredInBackground(), Contains("AT+CRSM=178,28480,1,4,28\r").Times(32));
}

}  // namespace
}  // namespace vantor::test
