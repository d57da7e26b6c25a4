#include "core/util/codecs.h"
#include "support/bench.h"
#include "vantor/sim_files.h"

namespace vantor::test {
namespace {

using CardCommands = RunningDriverTest;

TEST_F(CardCommands, TheAnswerIsItsHexDigitsInUtf16) {
    const auto answerTo = [&](const std::string& line) {
        return Ask("AT+CSIM=4,\"A0F2\"\r", line + "\r\n0\r", Ioctl::SendSimCmd, Bytes{0xA0, 0xF2});
    };
    EXPECT_THAT(answerTo("+CSIM: 4,\"9F16\""), SucceedsWith(u'9', u'F', u'1', u'6'));
    EXPECT_THAT(answerTo("+CSIM: 516,\"" + std::string(516, 'A') + '"'),
                SucceedsWith(Blob::OfArray(std::u16string(516, u'A'))));
    EXPECT_THAT(answerTo("+CSIM: 0,"), SucceedsWith());
    for (const char* malformed : {"+CSIM: 4,9000", "+CSIM: 6,\"9000\"", "+CSIM: 2,\"9000\"", "+CSIM: 4,\"90x0\""}) {
        EXPECT_THAT(answerTo(malformed), FailsWith(E_FAIL)) << malformed;
    }
}

TEST_F(CardCommands, APinStaysOutOfTheLogs) {
    for (const std::string instruction : {"20", "24", "26", "28", "2C"}) {
        const std::string apdu = "A0" + instruction + "00010438363432";
        EXPECT_THAT(
            Ask("AT+CSIM=18,\"" + apdu + "\"\r", "+CSIM: 4,\"9000\"\r\n0\r", Ioctl::SendSimCmd, HexToBytes(apdu)),
            Succeeds());
    }
    Ask("AT+CSIM=2,\"20\"\r", kError, Ioctl::SendSimCmd, Bytes{0x20});
    EXPECT_THAT(Journal(), Each(Not(HasSubstr("38363432"))));
    EXPECT_THAT(Journal(), Contains(HasSubstr("AT+CSIM=2,")));
}

TEST_F(CardCommands, TheAnswerToResetCanBeReadWithTheRadioOff) {
    Ask("AT+CFUN?\r", "+CFUN: 0\r\n0\r", Ioctl::GetEquipmentState);
    EXPECT_THAT(Ask("AT@ATR\r", "@ATR: 3B9F96\r\n0\r", Ioctl::GetATR),
                SucceedsWith(52, 6, 0x1A, 3, Bytes{0x3B, 0x9F, 0x96}, Bytes(33)));
    EXPECT_THAT(Ask("AT@ATR\r", "@ATR: " + std::string(66, 'F') + "\r\n0\r", Ioctl::GetATR), Succeeds());
    EXPECT_THAT(Ask("AT@ATR\r", "@ATR: " + std::string(68, 'F') + "\r\n0\r", Ioctl::GetATR), FailsWith(E_FAIL));
    for (const std::string bad : {"3B9G", "3B9"}) {
        EXPECT_THAT(Ask("AT@ATR\r", "@ATR: " + bad + "\r\n0\r", Ioctl::GetATR), FailsWith(E_FAIL)) << bad;
    }
}

}  // namespace
}  // namespace vantor::test
