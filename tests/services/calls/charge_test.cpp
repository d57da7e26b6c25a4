#include "vantor/charge.h"

#include "core/util/strings.h"
#include "support/bench.h"

namespace vantor::test {
namespace {

using Charge = RunningDriverTest;

constexpr std::string_view kQuery = "AT+CAOC=0;+CACM?;+CAMM?;+CPUC?\r";
const std::string kMeters = "+CAOC: \"00001E\"\r\n\r\n+CACM: \"000100\"\r\n+CAMM: \"FFFFFF\"\r\n";

SetCostInfoRequest Change(DWORD params, DWORD price, std::u16string_view currency, const char* pin2 = nullptr) {
    SetCostInfoRequest request{.cost = {.params = params, .meterMaximum = 500, .pricePerUnit = price},
                               .hasPin2 = pin2 != nullptr};
    SafeCopyW(request.cost.currency, currency);
    SafeCopyA(request.pin2, pin2 ? pin2 : "unused\"");
    return request;
}

TEST_F(Charge, TheQueryNeedsAllFourLines) {
    const auto cost =
        Ask(kQuery, kMeters + "+CPUC: \"455552\",\"1.5\"\r\n0\r", Ioctl::GetCostInfo).As<CostInfoRecord>();
    EXPECT_EQ(
        Pack(cost.cbSize, cost.params, cost.currentMeter, cost.accumulatedMeter, cost.meterMaximum, cost.pricePerUnit),
        Pack(536, 0x1F, 30, 256, 0xFFFFFF, 0x18000));
    EXPECT_EQ(FieldText(cost.currency), u"EUR");
    EXPECT_THAT(Ask(kQuery, kMeters + "0\r", Ioctl::GetCostInfo), FailsWith(E_FAIL));
}

TEST_F(Charge, APriceThatWasReadIsWrittenBackUnchanged) {
    SetCostInfoRequest request{
        Ask(kQuery, kMeters + "+CPUC: \"\",\"0.10\"\r\n0\r", Ioctl::GetCostInfo).As<CostInfoRecord>()};
    request.cost.params = 0x18;
    EXPECT_THAT(Ask("AT+CPUC=\"\",\"0.1000\"\r", kOk, Ioctl::SetCostInfo, request), Succeeds());
    EXPECT_THAT(Ask("AT+CPUC=\"?\",\"2.0000\"\r", kOk, Ioctl::SetCostInfo, Change(0x18, 0x1FFFF, u"€")), Succeeds());
}

TEST_F(Charge, ChangesGoInOneCommandWhichIsLoggedUnlessItCarriesPin2) {
    Ask("AT+CAMM=500;+CPUC=\"EUR\",\"1.5000\"\r", kOk, Ioctl::SetCostInfo, Change(0x1C, 0x18000, u"EUR"));
    Ask("AT+CACM=\r", kOk, Ioctl::SetCostInfo, Change(0xA, 0, u""));
    Ask("AT+CACM=\"86421357\";+CAMM=500,\"86421357\";+CPUC=\"EUR\",\"1.5000\",\"86421357\"\r", kOk, Ioctl::SetCostInfo,
        Change(0x1E, 0x18000, u"EUR", "86421357"));
    EXPECT_THAT(Journal(), Contains(HasSubstr("AT+CAMM=500;")));
    EXPECT_THAT(Journal(), Each(Not(HasSubstr("86421357"))));
}

TEST_F(Charge, NothingToSetAndTextThatWouldChangeTheCommandAreRefused) {
    for (const auto& request :
         {Change(0x9, 1, u"EUR"), Change(0x18, 1, u"\"\rATD900;"), Change(0x2, 1, u"", "1\"\rATD900;")}) {
        EXPECT_EQ(client.Request(Ioctl::SetCostInfo, request), E_INVALIDARG);
    }
    EXPECT_TRUE(modem.IsSilent());
}

}  // namespace
}  // namespace vantor::test
