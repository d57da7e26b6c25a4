#include "sub_code_bench.h"
#include "support/sim_card.h"

namespace vantor::test {
namespace {

class CardReader : public RunningSubCodeTest {
protected:
    void Enter() {
        modem.Always("AT+C", kOk);
        const HRESULT id = Request(41);
        modem.Expect("AT@CR\r").Ok();
        EXPECT_THAT(client.Completion(id), Succeeds());
    }

    Record SendApdu(const Bytes& apdu, const std::string& hex, std::string_view reply = "@APDU: 9000\r\n0\r") {
        return Exchange("AT@APDU=" + hex + '\r', reply, 43, apdu, Bytes(260 - apdu.size()),
                        static_cast<DWORD>(apdu.size()));
    }
};

TEST_F(CardReader, EnteringLeavesTheNetworkFirst) {
    modem.AnsweredInBackground();
    const DWORD start = TickCount();
    Enter();
    EXPECT_EQ(ElapsedSince(start), 8s);
    EXPECT_THAT(modem.AnsweredInBackground(),
                ElementsAre("AT+CREG=0\r", "AT+CGREG=0\r", "AT+CGACT=0\r", "AT+COPS=2\r", "AT+CFUN=0\r"));
    EXPECT_THAT(client.Broadcasts(Notify::RadioPresence), ElementsAre(Carries(Notify::RadioPresence, 0)));
}

TEST_F(CardReader, TheSimSeemsBusyUntilTheModeIsLeft) {
    const auto errorFor = [&](const std::string& error) { return Exchange("AT@RSIM\r", error + '\r', 47).data; };
    const Bytes busy = errorFor("+CME ERROR: 14");
    const Bytes busyForMessages = errorFor("+CMS ERROR: 314");
    Enter();
    EXPECT_EQ(errorFor("+CME ERROR: 10"), busy);
    EXPECT_EQ(errorFor("+CMS ERROR: 313"), busyForMessages);
    client.Broadcasts();

    const HRESULT id = Request(42);
    modem.Expect("AT@CR=0\r").Ok();
    modem.AnswerAll(1min);
    EXPECT_THAT(client.Completion(id), Succeeds());
    EXPECT_THAT(client.Broadcasts(Notify::RadioPresence), Contains(Carries(Notify::RadioPresence, 1)));
    EXPECT_EQ(errorFor("+CME ERROR: 13"), Pack(Error::SimFailure));
}

TEST_F(CardReader, TheReadyReportEndsTheMode) {
    Enter();
    EXPECT_THAT(Answer(101), SucceedsWith(0));
    EXPECT_THAT(Report("+CRREADY\r\n"), IsEmpty());
    EXPECT_THAT(Answer(101), SucceedsWith(1));
    EXPECT_EQ(Request(42), E_FAIL);
}

TEST_F(CardReader, OneCarKitsProbesAreRefusedForListedOperators) {
    const auto selectMasterFile = [&](std::string_view reply = "@APDU: 9000\r\n0\r") {
        return SendApdu({0x00, 0xA4, 0x00, 0x0C, 0x02, 0x3F, 0x00}, "00A4000C023F00", reply);
    };
    const auto accepted = SucceedsWith(Bytes{0x90, 0x00});
    BringSimUp(modem, client, {.imsi = "234150123456789"});
    modem.AnswerAll(10s);
    Set(Key::Oem, "SAPOperatorList", platform::registry::MultiString{u"26201", u"23415"});
    Set(R"(HKEY_LOCAL_MACHINE\Software\WIDCOMM\Devices)", "BDName", u"NOKIA 616");
    EXPECT_THAT(selectMasterFile(), accepted);

    Set(Key::Driver, "EnableSAPWorkaround", 1U);
    EXPECT_THAT(selectMasterFile(), SucceedsWith(Bytes{0x6E, 0x00}));
    EXPECT_THAT(SendApdu({0xA0, 0xF2}, "A0F2"), accepted);
    EXPECT_THAT(selectMasterFile(kError), FailsWith(E_FAIL));
    EXPECT_THAT(SendApdu({0xA0, 0xF2}, "A0F2"), accepted) << "the refused probe's mark went with its answer";

    Set(Key::Oem, "SAPOperatorList", platform::registry::MultiString{u"26201"});
    EXPECT_THAT(selectMasterFile(), accepted);
}

}  // namespace
}  // namespace vantor::test
