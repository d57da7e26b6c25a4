#include "platform/caller_pointer.h"
#include "sub_code_bench.h"
#include "support/sim_card.h"
#include "vantor/packet_data.h"

namespace vantor::test {
namespace {

using DevSpecific = RunningSubCodeTest;

platform::CallerPointer Lend(const Bytes& bytes) {
    return platform::CallerPointer(std::as_bytes(std::span(bytes)));
}

Bytes LocalId(std::u16string_view text) {
    Blob field = Blob::OfArray(text);
    field.Resize(520);
    return Pack(72, field);
}

Bytes SimLock(std::string_view code, BYTE length) {
    Bytes field(code.begin(), code.end());
    field.resize(8);
    return Pack(16, BYTE{0x1A}, field, length, BYTE{0xC0});
}

Bytes Patterns(DWORD mode, DWORD count, DWORD secondIndex = 99, std::string_view first = "+49??1") {
    return Pack(210, mode, count, 7, secondIndex, 0, 0, 0, Text(first, 64), Bytes(4 * 64));
}

TEST_F(DevSpecific, EachSubCodeSendsItsCommand) {
    const Bytes data{0xAB, 0x01};
    const std::pair<Bytes, std::string> cases[] = {
        {Pack(4, 1), "AT+CPPP=2"},
        {SimLock("12345678", 6), "AT@SIMLOCK=1a,c0,123456"},
        {Pack(18, 3, -1), "AT+BANDSEL=3,4294967295"},
        {Pack(37, 5), "AT%AUDIOTEST=5"},
        {Pack(39), "AT%DPRAMTEST=1"},
        {Pack(45), "AT@SIMOFF"},
        {Pack(46), "AT@SIMON"},
        {Pack(47), "AT@RSIM"},
        {Pack(52, 1, 2, 3), "AT+CGAATT=1,2,3"},
        {Pack(56), "AT+ESA=0,,,,0,0,255"},
        {Pack(57), "AT+ES=6,,8"},
        {Pack(58), "AT+CBST=134,1,0"},
        {Pack(60), "AT+FCLASS=?"},
        {Pack(61, 2), "AT+FCLASS=2.0"},
        {Pack(61, 3), "AT+FCLASS=8"},
        {Pack(62), "AT+FCC=?"},
        {Pack(63, 0x1FF, 1, 2, 3, 4, 5, 6, 7, 8, 9), "AT+FCC=1,2,3,4,5,6,7,8,9"},
        {Pack(64), "AT+FDR"},
        {Pack(65), "AT+FDT"},
        {Pack(66), "ATH0"},
        {Pack(67, 1), "ATS7=1"},
        {Pack(68, 2), "ATS10=2"},
        {Pack(69, 5, 1, 0, 1, 0), "AT+FNR=1,,1,"},
        {Pack(70, 3), "AT+FCR=3"},
        {Pack(71, 4), "AT+FBO=4"},
        {LocalId(std::u16string(259, u'7')), "AT+FLI=\"" + std::string(259, '7') + '"'},
        {Pack(73, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9), "AT+FIS=,,,,,,,,"},
        {Pack(74, 5), "AT+FTS=5"},
        {Pack(75, 6), "AT+FRS=6"},
        {Pack(76, 7), "AT+FTM=7"},
        {Pack(77, 8), "AT+FRM=8"},
        {Pack(78, 9), "AT+FTH=9"},
        {Pack(79, 3), "AT+FRH=3"},
        {Pack(89, 0xE, 192, 28418, 1, 2, 3, 2, data), "AT+ISIMR=192"},
        {Pack(89, 0x7, 176, 28418, 1, 2, 3, 2, data), "AT+ISIMR=176,28418"},
        {Pack(104, 1, 2, 3, 4, Text("5,6")), "AT@AudioTune=1,2,3,4,5,6"},
        {Pack(105), "AT@AudioTuneSave"},
        {Pack(106, 9), "AT+BANDSET=9"},
        {Pack(109), "AT+CHZ=1"},
        {Pack(110), "AT+CHZ=0"},
        {Pack(123, 1, 2), "AT+GTKT=1,2"},
        {Pack(125, 1), "AT+TTYMODE=1"},
        {Pack(128, 0xF, 5, 20282, 1, 4, 2, 2, data), "AT+PHSM=220,20282,1,4,2,AB01"},
        {Pack(130, 1), "AT$FTM=1"},
        {Pack(130, 1, 2), "AT$FTM=1,2"},
        {Pack(168, 1), "AT+CMEMFULL=1"},
        {Pack(200, 0), "AT@SDLOG=0"},
        {Pack(200, 1, 0, 5), "AT@SDLOG=1"},
        {Pack(200, 1, 4, 5), "AT@SDLOG=1,4,5"},
        {Pack(201, 1), "AT@UARTSWITCH=1"},
        {Patterns(2, 1), "AT+FWDB=2,0,1"},
        {Patterns(1, 0), "AT+FWDB=3,0,1"},
        {Patterns(0, 2), "AT+FWDB=0,2,7,+49??1,99,"},
        {Pack(211, 1, Text("+4930", 8)), "AT+FWDB=2,2,+4930"},
        {Pack(212, 4), "AT+MTCFW=4"},
        {Pack(3026, 1, 500, 0), "AT@ZYT_BTFIR=1,0,"},
        {Pack(4245), "AT+CFUN=0"},
    };
    for (const auto& [input, command] : cases) {
        EXPECT_THAT(Exchange(command + '\r', kError, input), FailsWith(E_FAIL)) << command;
    }
}

TEST_F(DevSpecific, RepliesBecomeTheirRecords) {
    const struct {
        Bytes input;
        std::string command;
        std::string reply;
        std::optional<Bytes> result;
        bool lacksItsOwnLine = false;  // a reply that may be another command's is followed by the marker
    } cases[] = {
        {Pack(1), "AT$V0", "1.02 build 7", Text("1.02 build 7", 260)},
        {Pack(2), "AT%A0", "ADC 1 =  3fA", Pack(0x3FA)},
        {Pack(2), "AT%A0", "ADC 1 = ?", std::nullopt, true},
        {Pack(14), "AT@SIMLOCK?40", "@SIMLOCK= 1A5", Pack(0x1A5)},
        {Pack(15), "AT@SIMLOCK?80", "\r\n@LOCKTIME: 10", Pack(16)},
        {Pack(17, 2), "AT@talk?2", "@TALK: F", Pack(15)},
        {Pack(49), "AT@CRS", "@CRS: D1", Pack(0xD1)},
        {Pack(51, Text("AT+X=\"a\";+Y\r")), "AT+X=\"a\";+Y", "+X: 1", Text("+X: 1\r\n0\r")},
        {Pack(53), "AT+CGAATT?", "+CGAATT: 1,2,3", Pack(1, 2, 3)},
        {Pack(53), "AT+CGAATT?", "+CGAATT: 1,2,3,4"},
        {Pack(88, 1, Text("0A")), "AT+ISIMA=1,\"0A\"", "+ISIMA: 9,\"DB01\"", Pack(88, 2, Bytes{0xDB, 1})},
        {Pack(89, 0xF, 178, 9, 1, 4, 0, 0), "AT+ISIMR=178,9,1,4,0", "+ISIMR: 144,0", Pack(16, 3, 144, 0)},
        {Pack(90), "AT+ISIMS", "+ISIMS: 10", Pack(10)},
        {Pack(91), "AT+CPINC?", "+CPINC: 3,2,10,9,more", Pack(3, 2, 10, 9)},
        {Pack(103, 1, 2), "AT@AudioTune?1,2", "@AudioTune=1,2,3,4,a,b", Pack(103, 1, 2, 3, 4, Text("a,b", 512))},
        {Pack(107), "AT+BANDSET?", "+BANDSET: 11", Pack(11)},
        {Pack(112), "AT+VKK_SIM_EXPIRED", "+VKK_SIM_EXPIRED: 1", Pack(1)},
        {Pack(114), "AT+A5X?", "+A5X: 1,3", Pack(3)},
        {Pack(120, 7, 0x0201, 9), "AT+GIMG=7,1,2,9", "+GIMG: 1,\"AABB\"", Bytes{0xAA}},
        {Pack(120, 7, 0, 9), "AT+GIMG=7,0,0,9", "+GIMG: 200,\"AABB\"", Bytes{0xAA, 0xBB}},
        {Pack(121), "AT+GEVL", "+GEVL: 2,\"0405\"", Text("0405", 260)},
        {Pack(121), "AT+GEVL", "\r\n+GEVL: 2,\"0405\""},
        {Pack(122, Text("d60A")), "AT+GTKE=d60A", "+GTKE: 0", Bytes{}},
        {Pack(127), "AT+HSDPA?", "+HSDPA: 2", Pack(2)},
        {Pack(128, 0, 6, 0, 0, 0, 0, 0), "AT+PHSM=242", "+PHSM: 144,0,6F", Pack(17, 7, 144, 0, BYTE{0x6F})},
        {Pack(128, 0, 6, 0, 0, 0, 0, 0), "AT+PHSM=242", "+PHSM: 144,0"},
        {Pack(129), "AT+CPBC", "+CPBC: 12", Pack(12)},
        {Pack(162, 1), "AT+QBANDCAP=1", "+QBANDCAP: 10,10,FF", Pack(16, 10, 0x10, 0xFF)},
        {Pack(163), "AT+QBANDCAP=?", "+QBANDCAP: (0,2-3,6)", Pack(0xD)},
        {Pack(200, 2), "AT@SDLOG?", "@SDLOG: 1", Pack(1)},
        {Pack(201, 2), "AT@UARTSWITCH?", "@UART: 1", Pack(1)},
        {Pack(4248), "AT+QEXTONE", "+QEXTONE: 12,FF0F01", Pack(12, 2, Bytes{0xFF, 0x0F})},
        {Pack(4248), "AT+QEXTONE", "+QEXTONE: 9,FF", Pack(9, 2, Bytes{0xFF, 0})},
        {Pack(4248), "AT+QEXTONE", "+QEXTONE: 0,", Bytes{}},
        {Pack(4248), "AT+QEXTONE", "+QEXTONE: 4294967295,FF"},
    };
    for (const auto& [input, command, reply, result, lacksItsOwnLine] : cases) {
        EXPECT_THAT(Exchange(command + '\r', reply + "\r\n0\r", input),
                    result ? SucceedsWith(*result) : FailsWith(E_FAIL))
            << reply;
        if (lacksItsOwnLine) modem.AnswerMarker();
    }
}

TEST_F(DevSpecific, BadInputIsRefusedBeforeAnythingIsSent) {
    const std::pair<HRESULT, std::vector<Bytes>> cases[] = {
        {E_NOTIMPL, {Bytes(3), Pack(5), Pack(0)}},
        {E_FAIL,
         {Pack(67), Pack(61, 4), Pack(63, Bytes(39)), Pack(72, Bytes(519)), Pack(201, 3), Pack(42),
          Pack(4247, 0x31, 1)}},
        // Too short, or counting more than there is.
        {E_INVALIDARG,
         {Pack(18, 1), Pack(113, Bytes(79)), Pack(43, Bytes(260), 261), SimLock("12345678", 9), Pack(200, 1, 4),
          Pack(128, 0xF, 4, 1, 0, 0, 3, 3, Bytes(2)), Pack(161, Bytes(4, '1')), Pack(51, Text(std::string(260, 'A'))),
          Pack(210, Bytes(347)), LocalId(std::u16string(260, u'1'))}},
        // Out of range.
        {E_INVALIDARG,
         {Pack(88, 0, Text("00")), Pack(89, 0, 214, 0, 0, 0, 0, 0), Pack(128, 0, 7, 0, 0, 0, 0, 0), Pack(200, 3),
          Patterns(2, 2), Patterns(3, 1), Patterns(0, 6), Patterns(0, 2, 100), Patterns(0, 1, 0, "12a"),
          Patterns(0, 1, 0, std::string(31, '1')), Pack(211, 2, Text("1", 8)), Pack(211, 0, Text("123456", 8)),
          Pack(212, 5), Pack(4249, 4), Pack(122, Text("D60"))}},
        // Texts that would change the command.
        {E_INVALIDARG,
         {SimLock("1;D112", 6), LocalId(u"a\"b"), Pack(88, 1, Text("\"")), Pack(104, 1, 2, 3, 4, Text("5\rATH")),
          Pack(122, Text("0G")), Pack(161, Text("1\";H")), Pack(211, 0, Text("1;H", 8))}},
    };
    for (const auto& [error, inputs] : cases) {
        for (const Bytes& input : inputs) EXPECT_EQ(Request(input), error) << ::testing::PrintToString(input);
    }
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(DevSpecific, CallerPointersReachOnlyWhatWasLent) {
    const Bytes taps(130, 0xC4);
    const auto filter = Lend(taps);
    std::string hex;
    for (int i = 0; i < 129; ++i) hex += "C4";
    EXPECT_THAT(Exchange("AT@ZYT_BTFIR=2,258," + hex + '\r', kOk, 3026, 2, 129, filter.Token()), Succeeds());
    EXPECT_EQ(Request(3026, 2, 130, filter.Token()), E_INVALIDARG);

    const Bytes oldText = Text("1111");
    const Bytes newText = Text("2222");
    const Bytes badText = Text("\";H");
    const auto old = Lend(oldText);
    const auto fresh = Lend(newText);
    const auto bad = Lend(badText);
    EXPECT_THAT(
        Exchange("AT+CPWD=\"AB\",\"1111\",\"2222\",\"2222\"\r", kOk, 4246, old.Token(), fresh.Token(), fresh.Token()),
        Succeeds());

    EXPECT_EQ(Request(3026, 2, 6, old.Token()), E_INVALIDARG);
    const DWORD withdrawn = Lend(newText).Token();
    for (const DWORD pointer : {0U, withdrawn, filter.Token(), bad.Token()}) {
        EXPECT_EQ(Request(4246, old.Token(), fresh.Token(), pointer), E_INVALIDARG);
    }
}

TEST_F(DevSpecific, SecretsStayOutOfEveryLog) {
    const Bytes secret = Text("31415926");
    const auto password = Lend(secret);
    const Bytes verifyPin{0xA0, 0x20, 0, 1, 4, 0x31, 0x41, 0x59, 0x26};
    for (const Bytes& input :
         {SimLock("31415926", 8), Pack(88, 1, secret), Pack(161, secret), Pack(43, verifyPin, Bytes(251), 9),
          Pack(4246, password.Token(), password.Token(), password.Token()), Pack(51, Text("AT+CPIN=\"31415926\"\r")),
          Pack(51, Text("at+cmee=1;+clck = \"SC\",0,\"31415926\"\r")),
          Pack(51, Text("ATD**04*31415926*1234*1234#\r"))}) {
        Request(input);
        EXPECT_THAT(modem.Next(), HasSubstr("31415926"));
        modem.Send(kError);
    }
    EXPECT_THAT(Journal(), Each(Not(HasSubstr("31415926"))));
}

TEST_F(DevSpecific, SomeSubCodesReadOrWriteTheRegistry) {
    EXPECT_THAT(Exchange("AT+HSDPA=7\r", kOk, 126, 7), Succeeds());
    EXPECT_EQ(Get(Key::Oem, "DisH"), 2U);

    EXPECT_THAT(Answer(24), SucceedsWith());
    EXPECT_EQ(Get(Key::PhoneExtendFunction, "CellBroadCastMessageRoute"), 1U);
    EXPECT_THAT(Answer(25), SucceedsWith());
    EXPECT_EQ(Get(Key::PhoneExtendFunction, "CellBroadCastMessageRoute"), 0U);

    Set(Key::PhoneExtendFunction, "NoGPRSAutoAttach", 1U);
    EXPECT_THAT(Exchange("AT+CGAATT=0,2,3\r", kOk, 52, 1, 2, 3), Succeeds());
}

TEST_F(DevSpecific, TheDisconnectCauseCanBeTakenOnce) {
    modem.Send("@ZYTDIS: 11\r\n");
    EXPECT_THAT(Answer(59), SucceedsWith(17));
    EXPECT_THAT(Answer(59), SucceedsWith(0));
}

TEST_F(DevSpecific, AFaxPageOutlastsItsConnectAndTheUsualTimeOut) {
    const HRESULT page = Request(64);
    modem.Expect("AT+FDR\r").Reply("1\r");
    Advance(299s);
    EXPECT_FALSE(client.HasCompleted(page));
    modem.Ok();
    EXPECT_THAT(client.Completion(page), Succeeds());
}

TEST_F(DevSpecific, RawCommandsPassARadioThatIsOffOnlyWhenAllowed) {
    Ask("AT+CFUN=0\r", kOk, Ioctl::SetEquipmentState, 1);
    EXPECT_THAT(Answer(51, Text("ATI\r")), FailsWith(Error::RadioOff));
    Set(Key::Driver, "EATCmdToolWhenRadioOFF", 1U);
    EXPECT_THAT(Exchange("ATI\r", kOk, 51, Text("ATI\r")), Succeeds());
}

TEST_F(DevSpecific, Test8TakesThePacketContextsDownFirst) {
    Set(Key::Driver, "EnableTest8Workaround", 1U);
    modem.Send("+PCD: 1,1\r\n+PCD: 3,1\r\n");
    modem.Always("AT+CGACT", kOk);
    modem.AnsweredInBackground();
    const DWORD start = TickCount();
    EXPECT_THAT(Exchange("AT@test=8\r", kOk, 51, Text("AT@test=8\r")), Succeeds());
    EXPECT_EQ(ElapsedSince(start), 3s);
    EXPECT_THAT(modem.AnsweredInBackground(), ElementsAre("AT+CGACT=0,1;+CGACT=0,3\r"));

    const GprsContextRecord definition{.contextId = 1};
    EXPECT_EQ(client.Request(Ioctl::SetGPRSContext, definition), E_NOTIMPL);
    BringSimUp(modem, client, {.type = 2});
    modem.AnswerAll(10s);
    EXPECT_THAT(Ask("AT+CGDCONT=1,,,,,\r", kOk, Ioctl::SetGPRSContext, definition), Succeeds());
}

TEST_F(DevSpecific, TwoPairsOfSubCodesSwitchTheLocationReports) {
    modem.Always("AT", kOk);
    DWORD cell = 0;
    for (const auto& [subCode, reported] : {std::pair{27, false}, {26, true}, {110, false}, {109, true}}) {
        EXPECT_THAT(Answer(subCode), Succeeds());
        modem.Send("+CREG: 1,\"00C3\",\"A13" + std::to_string(++cell) + "\"\r\n");
        EXPECT_THAT(client.Broadcasts(Notify::Location), ::testing::SizeIs(reported ? 1 : 0)) << subCode;
    }
}

TEST_F(DevSpecific, SmartRoamingHasNoCompletion) {
    EXPECT_EQ(Request(3140, 1), 1);
    EXPECT_EQ(Request(3140, 0), 1);
    EXPECT_THAT(modem.AnswerAll(), ElementsAre("AT+ZYT_DATA_ROAMING=2\r", "AT+COPS=0\r", "AT+ZYT_DATA_ROAMING=0\r"));
    EXPECT_FALSE(client.HasCompleted(1));
}

TEST_F(DevSpecific, ThePhoneInformationIsWrittenIntoTheInput) {
    modem.Send("+PCD: 2,1\r\n");
    const auto read = [&](DWORD wanted) {
        std::vector<DWORD> words(22, 0xEE);
        words[0] = 113;
        words[1] = wanted;
        HRESULT result = E_FAIL;
        EXPECT_TRUE(ENTRY_POINT(*library, RIL_IOControl)(client.Handle(), Raw(Ioctl::DevSpecific), words.data(), 88,
                                                         &result, sizeof result, nullptr));
        EXPECT_EQ(result, 0);
        return words;
    };
    const auto all = read(25);
    EXPECT_EQ(all[2 + 12], 0x2U);
    EXPECT_THAT(std::vector(all.begin() + 19, all.end()), ElementsAre(0, 18, 0xEE));
    const auto one = read(1);
    EXPECT_THAT((std::vector{one[2], one[3], one[20]}), ElementsAre(0, 0xEE, 1));
    EXPECT_TRUE(modem.IsSilent());

    // Without a SIM it also asks for the signal.
    Ask("AT+CPIN?\r", "+CME ERROR: 10\r", Ioctl::GetPhoneLockedState);
    modem.AnswerAll();
    read(1);
    modem.Expect("AT+CSQ\r");
}

}  // namespace
}  // namespace vantor::test
