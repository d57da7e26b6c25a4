#include "support/bench.h"
#include "vantor/packet_data.h"

namespace vantor::test {
namespace {

using DataRequests = RunningDriverTest;

TEST_F(DataRequests, RepliesBecomeRecords) {
    EXPECT_THAT(Ask("AT+CGQREQ?\r", "+CGQREQ: 1,1,4,3,9,31\r\n0\r", Ioctl::GetRequestedQualityOfServiceList),
                SucceedsWith(32, 0x3F, 1, 2, 0x10, 8, 0x200, 0x80000000));
    EXPECT_THAT(Ask("AT+CBST?\r", "+CBST: 7,0,1\r\n0\r", Ioctl::GetBearerServiceOptions),
                SucceedsWith(20, 7, 15, 1, 2));
    EXPECT_THAT(Ask("AT+CHLD=?\r", "+CHLD: (0,1,1x,2,2x,3,4)\r\n0\r", Ioctl::GetDevCaps, 3), SucceedsWith(0x7F));
    EXPECT_THAT(Ask("AT+CBST=?\r", "+CBST: (7,51),(0),(0-1)\r\n0\r", Ioctl::GetDevCaps, 4),
                SucceedsWith(24, 0xF, 0x4000, 1, 1, 3));
    EXPECT_EQ(client.Request(Ioctl::GetDevCaps, 35), E_INVALIDARG);
}

TEST_F(DataRequests, AContextDefinitionCannotCarryACommand) {
    const GprsContextRecord definition{
        .params = 0x86, .contextId = 1, .type = PdpType::Ip, .accessPoint = u"my \"net", .optionsLength = 4};
    EXPECT_THAT(
        Ask("AT+CGDCONT=1,\"IP\",\"mynet\",,,,1,2\r", kOk, Ioctl::SetGPRSContext, definition, Bytes{'1', ',', '2', 0}),
        Succeeds());
    EXPECT_EQ(client.Request(Ioctl::SetGPRSContext, definition, Bytes{'1', ';', 'Z', 0}), E_INVALIDARG);
    EXPECT_EQ(client.Request(Ioctl::SetGPRSContext, definition), E_INVALIDARG);
}

TEST_F(DataRequests, OnlyTheReportCompletesADeactivation) {
    modem.Send("+PCD: 1,1\r\n");
    const HRESULT id = client.Request(Ioctl::SetGPRSContextActivated, 1, FALSE);
    modem.Expect("AT+CGACT=0,1\r").Ok();
    EXPECT_FALSE(client.HasCompleted(id));
    EXPECT_THAT(Report("+PCD: 1,0\r\n"), Contains(Carries(Notify::Disconnect, 2)));
    EXPECT_THAT(client.Completion(id), Succeeds());
}

}  // namespace
}  // namespace vantor::test
