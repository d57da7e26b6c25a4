#include "platform/library.h"
#include "support/bench.h"

namespace vantor::test {
namespace {

constexpr std::string_view kPinRequired = "+CME ERROR: 11\r";

class PinScreen : public RunningDriverTest {
protected:
    ~PinScreen() override { closed.Set(); }

    HRESULT FailToSend(DWORD index, std::string_view reply) {
        const HRESULT id = client.Request(Ioctl::SendStoredMsg, index, 0);
        modem.Expect("AT+CMSS=" + std::to_string(index) + "\r").Reply(reply);
        return id;
    }

    const Event closed{Event::ManualReset};
};

TEST_F(PinScreen, RequestsWaitForOneScreenAndGetOneMoreTry) {
    const auto shown = std::make_shared<std::vector<DWORD>>();
    platform::model::SupplyExport<HRESULT(void*, DWORD, DWORD)>("simsec.dll", "SIMSecurityCheckPin",
                                                                [shown, closed = closed](void*, DWORD kind, DWORD) {
                                                                    shown->push_back(kind);
                                                                    closed.Wait();
                                                                    return S_OK;
                                                                });

    std::vector<HRESULT> held;
    for (DWORD index = 0; index < 10; ++index) held.push_back(FailToSend(index, "+CME ERROR: 17\r"));
    EXPECT_THAT(client.Completion(FailToSend(10, kPinRequired)), FailsWith(Error::SimPinRequired));
    EXPECT_FALSE(client.HasCompleted(held.front()));

    closed.Set();
    modem.Expect("AT+CMSS=0\r").Reply("+CMSS: 7\r\n0\r");
    EXPECT_THAT(client.Completion(held[0]), SucceedsWith(7));
    for (DWORD index = 1; index < 10; ++index) {
        modem.Expect("AT+CMSS=" + std::to_string(index) + "\r").Reply(kPinRequired);
        EXPECT_THAT(client.Completion(held[index]), FailsWith(Error::SimPinRequired));
    }
    EXPECT_THAT(*shown, ElementsAre(1));
}

TEST_F(PinScreen, WithoutItsThreadTheRequestFailsAtOnce) {
    platform::model::RefuseThread("PinEntryUiThread");
    EXPECT_THAT(client.Completion(FailToSend(1, kPinRequired)), FailsWith(Error::SimPinRequired));
    EXPECT_TRUE(modem.IsSilent());
}

}  // namespace
}  // namespace vantor::test
