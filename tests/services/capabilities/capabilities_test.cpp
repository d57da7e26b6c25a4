#include "core/util/strings.h"
#include "support/bench.h"
#include "vantor/phonebook.h"

namespace vantor::test {
namespace {

class Capabilities : public RunningDriverTest {
protected:
    Record Unasked(DWORD type) { return client.Completion(client.Request(Ioctl::GetDevCaps, type)); }
};

TEST_F(Capabilities, TheModemsListsBecomeMasksAndRanges) {
    const std::string locks = R"(+CLCK: ("SC","AO","PC","ZZ","AC"))";
    const std::string passwords = R"(+CPWD: ("SC",8),("OX",4),("PC",16))";
    const struct {
        DWORD type;
        std::string command;
        std::string lines;
        Bytes result;  // empty: it fails
    } cases[] = {
        {2, "+VTD=?", "+VTD: (1-255)", Pack(1, 255)},
        {2, "+VTD=?", "+VTD: (1-255),(0)", {}},
        {3, "+CHLD=?", "+CHLD: (0,1,1x,2,2x,3,4)", Pack(0x7F)},
        {3, "+CHLD=?", "+CHLD: (0,1", {}},
        {4, "+CBST=?", "+CBST: (7,51,83,134),(0,7),(0-1)", Pack(24, 0xF, 0x80004000, 0x201, 0x81, 3)},
        {5, "+CRLP=?", "+CRLP: (0-61),(1-60),(39-255),(6)\r\n+CRLP: (0-61),?\r\n+CRLP: (1),(2),(3),(4),(2),(5-9)",
         Pack(52, 0x1F, 0, 0, 61, 1, 60, 39, 255, 6, 6, 0, 0, 52, 0x3F, 2, 1, 1, 2, 2, 3, 3, 4, 4, 5, 9)},
        {6, "+CFUN=?", "+CFUN: (0,1,4-6),(0-1)", Pack(0x13)},
        {7, "+CPBS=?", R"(+CPBS: ("SM","FD","ME"))", Pack(0x12)},
        {8, "+CPBR=?", "+CPBR: (1-255),40,16", Pack(1, 254)},
        {9, "+CPBF=?", "+CPBF: 40,16", Pack(16, 3, 40, 16)},
        {9, "+CPBF=?", "+CPBF: 40", Pack(16, 1, 40, 0)},
        {10, "+CSMS=?", "+CSMS: (0,1,128)", Pack(3)},
        {11, "+CPMS=?", R"(+CPMS: (("SM","BM"),("SM"),("BR")))", Pack(20, 7, 3, 2, 4)},
        {11, "+CPMS=?", R"(+CPMS: ("SM"))", Pack(20, 1, 2, 0, 0)},
        {14, "+CMGL=?", "+CMGL: (0-4)", Pack(0xF)},
        {15, "+CPOL=?", "+CPOL: (1-50),(0-2)", Pack(1, 50)},
        {16, "+CLCK=?", locks, Pack(0x208)},
        {17, "+CPWD=?", passwords, Pack(16, 3, 4, 8, 16, 3, 10, 16)},
        {18, "+CLCK=?", locks, Pack(0x101)},
        {19, "+CPWD=?", passwords, Pack(16, 3, 3, 4)},
        {20, "+CCFC=?", "+CCFC: (0-5)", Pack(0x3F)},
        {22, "+CHSD;+CHSN=?", "+CHSD: 6,3,2,4,12\r\n+CHSN: (1,4),(0,1),(0-3),(0,4,8)",
         Pack(40, 0x7F, 6, 3, 2, 4, 6, 5, 0, 3)},
        {24, "+CGCLASS=?", R"(+CGCLASS: ("B","CG"))", Pack(0xA)},
        {25, "+CGDCONT=?", "+CGDCONT: (1-3),\"PPP\",,,(0),(0)\r\n+CGDCONT: (1-3),\"IP\",,,(0,1),(0),(0-1),(2)",
         Pack(40, 0xB3, 1, 3, 2, 3, 1, 6, "0-1", "2", '\0', '\0')},
        {26, "+CGQREQ=?", R"(+CGQREQ: "IP",(0-3),(1-4),(5),(0-9),(18,31))",
         Pack(32, 0x2E, 2, 0xF, 0x1E, 0x20, 0x3FF, 0x80040000)},
        {27, "+CGQMIN=?", R"(+CGQMIN: "PPP",(0),(0),(0),(0),(19))", Pack(32, 0x2E, 8, 1, 1, 1, 1, 0)},
        {28, "+CGSMS=?", "+CGSMS: (0,3)", Pack(6)},
        {29, "+DS=?", "+DS: (0-3),(1),(512-2048),(6-32)", Pack(32, 0xF, 0xF, 2, 512, 2048, 6, 32)},
        {30, "+ES=?", "+ES: (1,3),(0,4),(1,2)", Pack(20, 0xF, 0xA, 0x220, 0x22)},
        {34, "%CTZV?", "%CTZV: 0", Pack(1)},
        {34, "%CTZV?", "%CTZV: 1", Pack(2)},
    };
    for (const auto& test : cases) {
        EXPECT_THAT(Ask("AT" + test.command + "\r", test.lines + "\r\n0\r", Ioctl::GetDevCaps, test.type),
                    test.result.empty() ? FailsWith(E_FAIL) : SucceedsWith(test.result))
            << test.lines;
    }
}

TEST_F(Capabilities, SomeTypesNeedNoModem) {
    EXPECT_THAT(Unasked(12), SucceedsWith(0x1FFFFE));
    EXPECT_THAT(Unasked(23).AsArray<DWORD>(), AllOf(SizeIs(42), Contains(168)));
    EXPECT_THAT(Unasked(13), FailsWith(E_NOTIMPL));
    for (const DWORD type : {0, 35}) EXPECT_EQ(client.Request(Ioctl::GetDevCaps, type), E_INVALIDARG);
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(Capabilities, ThePhonebookLearnsHowLongItsTextsMayBe) {
    // Five UCS-2 characters and their marker do not fit ten bytes: the last character is not whole.
    for (const auto& [caps, name] : {std::pair{"+CPBR: (1-250),40,10", u"АБВГ"}, {"+CPBR: (1-250),40,16", u"АБВГД"}}) {
        Ask("AT+CPBR=?\r", caps + std::string("\r\n0\r"), Ioctl::GetDevCaps, 8);
        const auto entry = Ask("AT+CPBR=1,2\r", "+CPBR: 1,\"7\",129,\"8004100411041204130414\"\r\n0\r",
                               Ioctl::ReadPhonebookEntries, 1, 2)
                               .As<PhonebookEntryRecord>();
        EXPECT_EQ(FieldText(entry.text), name) << caps;
    }
}

TEST_F(Capabilities, TheLocksAreRememberedWhileTheModemRestarts) {
    Ask("AT+CLCK=?\r", "+CLCK: (\"SC\",\"AO\")\r\n0\r", Ioctl::GetDevCaps, 16);
    Ask("AT+CLCK=?\r", "+CLCK: (\"SC\",\"AO\")\r\n0\r", Ioctl::GetDevCaps, 18);
    modem.Send("AT-Command Interpreter ready\r\n");
    EXPECT_THAT(Unasked(16), SucceedsWith(0x8));
    EXPECT_FALSE(client.HasCompleted(client.Request(Ioctl::GetDevCaps, 18)));
}

}  // namespace
}  // namespace vantor::test
