#include "support/bench.h"

namespace vantor::test {
namespace {

using CircuitData = RunningDriverTest;

TEST_F(CircuitData, RepliesBecomeRecords) {
    constexpr std::string_view kHscsdQuery = "AT+CHST?;+CHSN?;+CHSU?\r";
    const struct {
        Ioctl code;
        std::string_view command;
        std::string lines;
        ::testing::Matcher<Record> result;
    } cases[] = {
        {Ioctl::GetHSCSDOptions, kHscsdQuery, "+CHST: 2,0\r\n+CHSN: 5,3,4,14\r\n+CHSU: 1",
         SucceedsWith(36, 0x7F, 2, 7, 3, 6, 5, 4, 1)},
        {Ioctl::GetHSCSDOptions, kHscsdQuery, "+CHST: 0,0\r\n+CHSN: 5,3,4,14\r\n+CHSU: 1", FailsWith(E_FAIL)},
        {Ioctl::GetHSCSDCallSettings, "AT+CHSC\r", "+CHSC: 2,1,3,8", SucceedsWith(24, 0xF, 2, 1, 3, 4)},
        {Ioctl::GetHSCSDCallSettings, "AT+CHSC\r", "+CHSC: 2,1,8,5", SucceedsWith(24, 0xF, 2, 1, 0, 0)},
        {Ioctl::GetBearerServiceOptions, "AT+CBST?\r", "+CBST: 7,0,1", SucceedsWith(20, 7, 15, 1, 2)},
        {Ioctl::GetBearerServiceOptions, "AT+CBST?\r", "+CBST: 8,7,8", SucceedsWith(20, 7, 0, 8, 0)},
        {Ioctl::GetRLPOptions, "AT+CRLP?\r", "+CRLP: 61,60,48,6\r\n+CRLP: 1,2\r\n+CRLP: 240,239,52,7,2,5",
         SucceedsWith(32, 0x1F, 61, 60, 48, 6, 0, 0, 32, 0x3F, 240, 239, 52, 7, 2, 5)},
        {Ioctl::GetDataCompression, "AT+DS?\r", "+DS: 3,2,512,20", SucceedsWith(24, 0xD, 8, 0, 512, 20)},
        {Ioctl::GetErrorCorrection, "AT+ES?\r", "+ES: 3,0,2", SucceedsWith(20, 7, 8, 0x20, 0x20)},
    };
    for (const auto& test : cases) {
        EXPECT_THAT(Ask(test.command, test.lines + "\r\n0\r", test.code), test.result) << test.lines;
    }
}

TEST_F(CircuitData, SettingsBecomeCommandsUnlessAValueIsUnknown) {
    const struct {
        Ioctl code;
        Bytes input;
        std::string_view command;  // empty: refused
    } cases[] = {
        {Ioctl::SetHSCSDOptions, Pack(36, 0x7F, 2, 7, 3, 6, -1, 4, 9), "AT+CHST=2,0;+CHSN=0,3,4,12;+CHSU=1\r"},
        {Ioctl::SetHSCSDOptions, Pack(36, 0x2, 0, 2, 0, 0, 0, 0, 0), "AT+CHST=,4;+CHSN=,,,\r"},
        {Ioctl::SetHSCSDOptions, Pack(36, 0x2, 0, 8, 0, 0, 0, 0, 0), ""},
        {Ioctl::SetHSCSDOptions, Pack(36, 0x10, 0, 0, 0, 0, 0, 0, 0), ""},
        {Ioctl::SetBearerServiceOptions, Pack(20, 7, 42, 8, 2), "AT+CBST=134,7,1\r"},
        {Ioctl::SetBearerServiceOptions, Pack(20, 1, 0, 1, 1), ""},
        {Ioctl::SetBearerServiceOptions, Pack(20, 1, 43, 1, 1), ""},
        {Ioctl::SetRLPOptions, Pack(32, 0x3F, 61, 60, 48, 6, 1, 5), "AT+CRLP=61,60,48,6\r"},
        {Ioctl::SetRLPOptions, Pack(32, 0x31, 61, 60, 48, 6, 2, 5), "AT+CRLP=61,,,,2,5\r"},
        {Ioctl::SetDataCompression, Pack(24, 0xF, 8, 2, 512, 20), "AT+DS=3,1,512,20\r"},
        {Ioctl::SetDataCompression, Pack(24, 0x1, 3, 0, 0, 0), ""},
        {Ioctl::SetErrorCorrection, Pack(20, 0x5, 0x10, 0x40, 0x200), "AT+ES=4,,6\r"},
        {Ioctl::SetErrorCorrection, Pack(20, 0x5, 0x10, 0, 0x200), ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        if (test.command.empty()) {
            EXPECT_EQ(client.Request(test.code, test.input), E_INVALIDARG);
        } else {
            EXPECT_THAT(Ask(test.command, kOk, test.code, test.input), Succeeds());
        }
    }
}

TEST_F(CircuitData, PortNamesAreCountedInCharacters) {
    const auto name = [&](Ioctl code, DWORD type, DWORD capacity = 12) {
        WCHAR text[7] = u"??????";
        DWORD count = 0;
        const BOOL done =
            ENTRY_POINT(*library, RIL_IOControl)(client.Handle(), Raw(code), reinterpret_cast<BYTE*>(&type),
                                                 sizeof type, reinterpret_cast<BYTE*>(text), capacity, &count);
        EXPECT_EQ(count, done ? 5U : 0U);
        return std::u16string(done ? text : u"refused");
    };
    EXPECT_EQ(name(Ioctl::GetSerialPortName, 5), u"SMD1:");
    Set(Key::Platform, "DataPort", u"SMD9:");
    EXPECT_EQ(name(Ioctl::GetSerialPortName, 5), u"SMD9:");
    EXPECT_EQ(name(Ioctl::GetSerialPortName, 3), u"SMD3:");
    EXPECT_EQ(name(Ioctl::GetSerialPortName, 3, 11), u"refused");
    EXPECT_EQ(name(Ioctl::GetAuxSerialPortName, 0), u"SMD9:");
}

}  // namespace
}  // namespace vantor::test
