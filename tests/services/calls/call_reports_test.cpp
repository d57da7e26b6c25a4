#include "calls_bench.h"

namespace vantor::test {
namespace {

using CallReports = RunningCallsTest;

TEST_F(CallReports, ProgressGivesAStatusAndTheReasonForAnEnd) {
    const struct {
        std::string fields;
        DWORD params, direction, status, disconnectCode;
    } reports[] = {
        {"1,9,0,0", 0x8B, 2, 1, 7},
        {"1,4,0,0,1,0,\"555\",129,,,0", 0xAB, 1, 2, 7},
        {"1,4,0,1,0", 0x8B, 2, 1, 7},
        {"12,6,0,1,,", 0x8B, 2, 3, 7},
        {"1,2,1,1,0,0,,,\"Bob\"", 0x8B, 2, 0, 7},
        {"1,1,0,0,0,0,,,,16", 0x8B, 2, 4, 7},
        {"1,1,0,1,0,0,,,,16,0", 0x0B, 2, 0, 7},
        {"1,1,0,1,0,0,,,,17", 0x18B, 2, 4, 5},
        {"1,1,0,1,0,0,,,,34", 0x18B, 2, 4, 2},
        {"1,7,0,0,0,0,,,,17", 0x8B, 2, 4, 7},
        {"1,8,0,0,0,0,,,,,0", 0x8B, 2, 4, 2},
    };
    for (const auto& report : reports) {
        const auto call = Only<CallInfoRecord>(Notify::CallProgress, "%CPI: " + report.fields + "\r\n");
        EXPECT_THAT((std::array{call.params, Raw(call.direction), Raw(call.status), Raw(call.disconnectCode)}),
                    ElementsAre(report.params, report.direction, report.status, report.disconnectCode))
            << report.fields;
    }
    const auto call = Only<CallInfoRecord>(Notify::CallProgress, "%CPI: 3,0,0,0,1,2,\"555\",129\r\n");
    EXPECT_EQ(Pack(call.callId, call.callType, call.address), Pack(3, CallType::Fax, Number(u"555")));

    for (const std::string fields : {"1,10,0,0", "1,1,0", "1,1,0,0,0,10", "1,1,0,0,0,0,,,,16,"}) {
        EXPECT_THAT(Report("%CPI: " + fields + "\r\n"), IsEmpty()) << fields;
    }
}

TEST_F(CallReports, EachSmallReportGivesItsRecord) {
    const struct {
        std::string line;
        Notify code;
        Bytes data;
    } reports[] = {
        {"+CR: REL SYNC", Notify::DataServiceNegotiated, Pack(16, 3, 1, 0)},
        {"+CCCM: \"00012C\"", Notify::CallMeter, Pack(300)},
        {"+CHSR: 2,1,4,8", Notify::HscsdNegotiated, Pack(24, 0xF, 2, 1, 4, 4)},
        {"+CHSR: 3,1,8,2", Notify::HscsdNegotiated, Pack(24, 0xF, 3, 1, 0, 0)},
        {"+CSSI: 3", Notify::IntermediateSupService, Pack(16, 1, 3, 0)},
        {"+CSSI: 4,7", Notify::IntermediateSupService, Pack(16, 3, 4, 7)},
        {"+CSSU: 5", Notify::Disconnect, Pack(2)},
        {"+CSSU: 1,6", Notify::UnsolicitedSupService, Pack(1068, 3, 1, 6, Bytes(1052))},
        {"+CSSU: 8,,\"555\",129,\"9\",128", Notify::UnsolicitedSupService,
         Pack(1068, 0xD, 8, 0, Number(u"555"), SubAddress(u"9", 128))},
    };
    for (const auto& report : reports) {
        EXPECT_THAT(Report(report.line + "\r\n"), ElementsAre(Carries(report.code, report.data))) << report.line;
    }
    for (const std::string line :
         {"+CR: GPRS", "+CCCM: 12", "+CHSR: 2,1,0,4", "+CSSI: 4", "+CSSI: 9", "+CSSU: 11", "+CSSU: 5,1"}) {
        EXPECT_THAT(Report(line + "\r\n+CSSI: 3\r\n"),
                    ElementsAre(Carries(Notify::IntermediateSupService, 16, 1, 3, 0)))
            << line;
    }
}

TEST_F(CallReports, TheUserIsToldOfForwarding) {
    platform::journal::Clear();
    EXPECT_THAT(Report("+CSSU: 0\r\n"), IsEmpty());
    Set(Key::PhoneSetting, "EnableCFBMessage", 1U);
    EXPECT_THAT(Report("+CSSU: 0\r\n+CSSU: 10\r\n+CSSI: 0,1\r\n"), IsEmpty());
    EXPECT_THAT(Report("+CSSI: 0\r\n+CSSI: 1\r\n"), SizeIs(2));
    EXPECT_THAT(Journal(Kind::Program),
                ElementsAre("ZYTMessage.exe 78", "ZYTMessage.exe 70", "ZYTMessage.exe 19", "ZYTMessage.exe 20"));
}

TEST_F(CallReports, TheModemStartsAndStopsTheLocalRingingTone) {
    platform::journal::Clear();
    EXPECT_THAT(Report("+FAKERING: 1,1\r\n+FAKERING: 2,1\r\n+FAKERING: 1,2\r\n+FAKERING: 1,0\r\n"), IsEmpty());
    EXPECT_THAT(Journal(Kind::Device), ElementsAre("WAV1: 0x1D000C: 0 179 0 1 0", "WAV1: 0x1D000C: 0 179 0 0 0"));
}

}  // namespace
}  // namespace vantor::test
