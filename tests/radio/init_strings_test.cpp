#include "support/bench.h"

namespace vantor::test {
namespace {

class InitStrings : public DriverTest {
protected:
    std::vector<std::string> StartUpCommands() {
        EXPECT_TRUE(Load());
        return modem.AnswerAll();
    }
};

TEST_F(InitStrings, WithAnEmptyRegistry) {
    ASSERT_TRUE(Load());
    for (const std::string command :
         {"ZE0S0=0Q0V0X3&C1&D1",
          "+CMEE=1;+CRC=1;+CR=1;+CREG=1;+FCLASS=0;+CMGF=0;+COLP=0;+CCWA=1;+CNMI=1,2,2,2,0;+CGREG=1;+CUSD=1;+CPPP=1",
          "+CLIP=1;+CLIR=0",
          "@v;+RADIOVER",
          "@ZYTCSQ=1;+ENCSQ=1",
          "@ZYTDIS=1;@ZYTSAP=1",
          "+CREG=2",
          "+ZYTmaskW1=0,0",
          "@SVN=1",
          R"(+CGEQREQ=1,4,0,0,0,0,2,0,"0E0","0E0",3,0,0)",
          "+ZYTNV=1,12,8,6",
          "+CSSN=0,1",
          "+HSDPA=2",
          "@BRIC=0",
          "+ZYTCTZR=1",
          "+ZYTCNIV=0",
          "+ZYTAGPS=5",
          "@AGPSADDRESS=0,0,0,0,7275",
          "+ZYTENS=0",
          "@AGPSFeature=0",
          "",
          "+CGAATT=2,2,0",
          "+BANDSET=0",
          "@SYSTEMTIME=12,0,0,2020,1,1"}) {
        modem.Expect("AT" + command + "\r").Ok();
    }
}

TEST_F(InitStrings, EachSettingHasItsPiece) {
    ASSERT_EQ(platform::model::ImportRegistry(R"(
        [HKEY_LOCAL_MACHINE\Drivers\BuiltIn\RIL]
        "EnableVRLFeatures"=dword:5
        "En52"=dword:1
        "En53"=dword:2
        "ZYTmaskW1"=dword:1
        "ZYTmaskW1BitMask"=dword:7
        "IMEISVN"=dword:63
        "EnDTM"=dword:2
        "MSCMode"=dword:9
        "HSDPACat"=dword:c
        "HSUPACat"=dword:5
        "FastDormancyRule"=dword:1
        "EnableKDNFeatures"=dword:2
        "EnableShowEmergencyMode"=dword:1
        [HKEY_LOCAL_MACHINE\Software\ZYT\PreRoamNetwork]
        "Enable"=dword:1
        [HKEY_LOCAL_MACHINE\Software\ZYT\PreRoamNetwork\0]
        "OperatorID"=dword:6659
        [HKEY_LOCAL_MACHINE\Software\ZYT\PreRoamNetwork\2]
        "OperatorID"=dword:665a
        [HKEY_LOCAL_MACHINE\Software\ZYT\SUPL AGPS]
        "ServerIP"="10.1.2.3"
        "ServerPort"=dword:1c6c
        "TLSHostName"="supl.example"
        "ServerURL"="x|D900"
        [HKEY_CURRENT_USER\ControlPanel\PhoneExtendFunction]
        "NoGPRSAutoAttach"=dword:1
        )"),
              std::nullopt);

    const auto commands = StartUpCommands();
    EXPECT_THAT(commands, IsSupersetOf({"AT+ZYTmaskW1=7,537149441\r", "AT@SVN=99\r", "AT+ZYT_PPLMN=0,\"26201\"\r",
                                        "AT+ZYTNV=1,12,12,5\r", "AT@ZYTDORMANCYSET=3\r", "AT+ZYTFDSET=3\r",
                                        "AT@AGPSADDRESS=10,1,2,3,7276\r", "AT@AGPSTLSHOSTNAME=supl.example\r",
                                        "AT+CUS_KDN=1\r", "AT+CREG_EM=1\r", "AT+CGAATT=0,2,0\r"}));
    EXPECT_THAT(commands, Each(AllOf(Not(HasSubstr("26202")), Not(HasSubstr("URL")), Not(HasSubstr("D900")))));
    EXPECT_EQ(Get<std::u16string>(Key::ResourceOverrides, "99"), u"Emergency Call");
}

TEST_F(InitStrings, PiecesFromTheRegistryAreSentWholeAndCanAskForRetries) {
    Set(Key::Platform, "PreInitString", u"+XYZ=1\\2,500\\|+OPEN\\1,2|");
    Set(Key::Platform, "TmpInitString", std::u16string(258, u'X') + u"|");
    ASSERT_TRUE(Load());
    modem.Expect("AT+XYZ=1\r").Reply(kError);
    modem.Expect("AT+OPEN\\1,2\r").Reply(kError);
    modem.Expect("AT" + std::string(258, 'X') + "\r").Ok();
    modem.AnswerAll();
    EXPECT_EQ(Get<std::u16string>(Key::Platform, "TmpInitString"), std::nullopt);

    const DWORD start = TickCount();
    for (int retry = 0; retry < 2; ++retry) modem.Expect("AT+XYZ=1\r").Reply(kError);
    EXPECT_EQ(ElapsedSince(start), 1s);
    EXPECT_EQ(modem.Next(5s), "");
}

// The SIM counts every wrong code, and three block it.
TEST_F(InitStrings, APieceThatCarriesACodeIsNotTriedAgainWhateverItAsks) {
    Set(Key::Platform, "PreInitString", u"+CPIN=\"1234\"\\2,500\\|");
    ASSERT_TRUE(Load());
    modem.Expect("AT+CPIN=\"1234\"\r").Reply("+CME ERROR: 16\r");
    modem.AnswerAll();
    EXPECT_EQ(modem.Next(5s), "");
}

}  // namespace
}  // namespace vantor::test
