#include "core/util/codecs.h"
#include "core/util/format.h"
#include "core/util/strings.h"
#include "platform/caller_pointer.h"
#include "support/bench.h"
#include "vantor/calls.h"
#include "vantor/security.h"

namespace vantor::test {
namespace {

constexpr std::string_view kSecret = "31415926";

Bytes Text(std::string_view text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// A client that gets the copy of the traffic, of a driver that keeps a port log and is not restarted when the modem
// falls silent.
class CodeCarryingCommands : public DriverTest {
protected:
    void SetUp() override {
        Set(Key::Driver, "DisableRILRestartRadio", 1U);
        Set(R"(HKEY_LOCAL_MACHINE\Software\ZYT\ATDbgLog)", "Enable", 1U);
        Start();
        modem.Always("AT+CLCC", kOk);
        client.Completion(client.Request(Ioctl::SetDataPortOwner, TRUE));
    }

    std::vector<std::string> Traffic() {
        std::vector<std::string> lines;
        for (const Record& line : client.Broadcasts(Notify::AtTraffic)) {
            lines.emplace_back(line.As<AtTrafficRecord>().text);
        }
        return lines;
    }

    static DialRequest Dial(std::string_view number) {
        DialRequest request{.type = CallType::Voice};
        SafeCopyA(request.number, number);
        return request;
    }
};

// 3GPP TS 22.030: changing or unblocking a PIN, registering a password, and the barrings with their password.
TEST_F(CodeCarryingCommands, ADialShowsItsNumberOnlyWhenItCarriesNoCode) {
    const auto dial = [&](std::string_view dialled) {
        platform::journal::Clear();
        const std::string command = Format("ATD%s;\r", dialled);
        EXPECT_THAT(Ask(command, kOk, Ioctl::Dial, Dial(dialled)), Succeeds()) << dialled;
        return MakePrintableForLog(command);
    };
    for (const std::string_view dialled :
         {"**04*1111*2222*2222#", "**042*1111*2222*2222#", "**05*1111*2222*2222#", "**052*1111*2222*2222#",
          "**03*330*1111*2222*2222#", "**03**1111*2222*2222#", "*33*1111#", "**33*1111*11#", "#33*1111#", "*330*1111#",
          "#331*1111#", "*332*1111*11#", "#333*1111#", "*35*1111#", "*351*1111#", "#353*1111#",
          "T**04*1111*2222*2222#"}) {
        dial(dialled);
        EXPECT_THAT(Traffic(), AllOf(Contains("ATD"), Each(Not(HasSubstr("1111"))))) << dialled;
        EXPECT_THAT(Journal(), AllOf(Contains("class 0x1 code 0x15: 25"), Each(Not(HasSubstr("1111"))))) << dialled;
    }
    for (const std::string_view dialled : {"*#33#", "*33**11#", "**21*01111#", "*#06#", "01111"}) {
        const std::string shown = dial(dialled);
        EXPECT_THAT(Traffic(), Contains(shown)) << dialled;
        EXPECT_THAT(Journal(), Contains(HasSubstr(shown))) << dialled;
    }
}

// A tool's raw command is read as the modem reads it: every line, every command in a line, in either case and with
// blanks; a USSD string as a dialled one.
TEST_F(CodeCarryingCommands, ARawCommandHidesEveryCodeThatTheModemWouldRead) {
    const std::string secret(kSecret);
    const struct {
        std::string text;
        std::string_view shown;  // by the copy of the traffic
    } cases[] = {
        {"AT+CUSD=1,\"**04*" + secret + "*2222*2222#\",15\r", "AT+CUSD"},
        {"at+cusd = 1 , \"#33*" + secret + "#\" , 15\r", "at+cusd "},
        {"AT+CUSD=1,\"*35*" + secret + "*11#\",15\r", "AT+CUSD"},
        // "**04*31415926*2222*2222#", packed seven bits to a character (3GPP TS 23.038)
        {"AT+CUSD=1,\"2A158CA69AC568B15A4E6653C96432994A2693C946\",15\r", "AT+CUSD"},
        // "*33*31415926*1#", whose last seven bits are filled with a CR
        {"AT+CUSD=1,\"AAD94C358BD162B59CCCA68A8D1A\",15\r", "AT+CUSD"},
        {"atd #353* " + secret + " # ;\r", "atd"},
        {"AT\rAT+CPIN=\"" + secret + "\"\r", "AT+CPIN"},
        {"AT+CMEE=1;+CPWD=\"AO\",\"" + secret + "\",\"1111\"\r", "AT+CMEE"},
    };
    for (const auto& [text, shown] : cases) {
        const HRESULT id = client.Request(Ioctl::DevSpecific, 51, Text(text));
        for (std::string_view rest = text; !rest.empty(); rest.remove_prefix(rest.find('\r') + 1)) {
            modem.Expect(rest.substr(0, rest.find('\r') + 1));
        }
        modem.Ok();
        EXPECT_THAT(client.Completion(id), Succeeds()) << text;
        EXPECT_THAT(Traffic(), AllOf(Contains(shown), Each(Not(HasSubstr(secret))))) << text;
    }
    EXPECT_THAT(Journal(), Each(Not(HasSubstr(secret))));
}

// The SIM may have counted a code whose answer was lost; the network would act twice on a message or a USSD string.
TEST_F(CodeCarryingCommands, WhatTheSimOrTheNetworkWouldCountTwiceIsSentOnlyOnce) {
    Password secret;
    SafeCopyA(secret.text, kSecret);
    const Bytes code(kSecret.begin(), kSecret.end());
    const Bytes terminated = Text(kSecret);
    const platform::CallerPointer lent(std::as_bytes(std::span(terminated)));
    const Bytes rawDial = Text(Format("ATD**04*%s*5678*5678#;\r", kSecret));
    const std::string pin(kSecret);
    const std::string hexSecret = BytesToHex(code);
    const auto raw = [&](const std::string& text) {
        return [&, text = Text(text)] { return client.Request(Ioctl::DevSpecific, 51, text); };
    };
    // "31415926" and "**04*31415926*5678*5678#" in UCS-2, four hexadecimal digits to a character (3GPP TS 23.038).
    constexpr std::string_view kUcs2Secret = "00330031003400310035003900320036";
    const std::string ucs2Change =
        "002A002A00300034002A" + std::string(kUcs2Secret) + "002A0035003600370038002A00350036003700380023";

    const struct {
        std::function<HRESULT()> request;
        std::string_view shown;  // by the copy of the traffic
        std::string_view hidden = kSecret;
    } cases[] = {
        {[&] { return client.Request(Ioctl::UnlockPhone, secret, FALSE, Password{}); }, "AT+CPIN"},
        {[&] { return client.Request(Ioctl::GetLockingStatus, 4, TRUE, secret); }, "AT+CLCK"},
        {[&] { return client.Request(Ioctl::SetCallBarringStatus, 1, 0, TRUE, secret, 2); }, "AT+CLCK"},
        {[&] { return client.Request(Ioctl::ChangeCallBarringPassword, 1, secret, secret); }, "AT+CPWD"},
        {[&] { return client.Request(Ioctl::DevSpecific, 16, BYTE{0x1A}, code, BYTE{8}, BYTE{0xC0}); }, "AT@SIMLOCK"},
        {[&] { return client.Request(Ioctl::DevSpecific, 4246, lent.Token(), lent.Token(), lent.Token()); }, "AT+CPWD"},
        {[&] { return client.Request(Ioctl::DevSpecific, 51, rawDial); }, "ATD"},
        {[&] { return client.Request(Ioctl::SendSupServiceData, u"*100#"); }, "AT+CUSD"},
        {[&] { return client.Request(Ioctl::SendStoredMsg, 3, 0); }, "AT+CMSS=3<cr>"},
        // The modem reads a line from its first "AT", in any case, and dials what is left of a dial string when it
        // has dropped its quotes and modifiers (3GPP TS 27.007).
        {raw("AAT+CPIN=\"" + pin + "\"\r"), "AAT+CPIN"},
        {raw("\tAT+CPIN=\"" + pin + "\"\r"), "\tAT+CPIN"},
        {raw("x aT+CPIN=\"" + pin + "\"\r"), "x aT+CPIN"},
        {raw("ATD\"**04*" + pin + "*5678*5678#\";\r"), "ATD"},
        {raw("ATD,W**04*" + pin + "*5678*5678#W,;\r"), "ATD"},
        {raw("ATD**04*3141,5926*5678*5678#;\r"), "ATD", "5926"},
        {raw("AT+CUSD=1,\"" + ucs2Change + "\",72\r"), "AT+CUSD", kUcs2Secret},
        // 3GPP TS 27.007: the PIN2 that a store needs, a VERIFY on a logical channel, the lock code, keys typed as
        // a dial string, and the blanks that the procedure of a USSD string does not count. A basic command with
        // a prefix may stand before the extended one, and the modem reads a line on past its LF to the CR.
        {raw("AT+CPBS=\"FD\",\"" + pin + "\"\r"), "AT+CPBS"},
        {raw("AT+CGLA=1,26,\"0020000108" + hexSecret + "\"\r"), "AT+CGLA", hexSecret},
        {raw("AT+CMAR=\"" + pin + "\"\r"), "AT+CMAR"},
        {raw("AT+CKPD=\"**04*" + pin + "*5678*5678#\"\r"), "AT+CKPD"},
        {raw("AT+CKPD=\"**05*" + pin + "*5678*5678#S\"\r"), "AT+CKPD"},
        {raw("AT+CUSD=1,\" **04*" + pin + "*5678*5678#\",15\r"), "AT+CUSD"},
        {raw("ATD\" **04*" + pin + "*5678*5678#\";\r"), "ATD"},
        {raw("AT\\Q3+CPIN=\"" + pin + "\"\r"), "AT\\Q3+CPIN"},
        {raw("AT%C0+CPIN=\"" + pin + "\"\r"), "AT%C0+CPIN"},
        {raw("AT+CSQ;\n+CPIN=\"" + pin + "\"\r"), "AT+CSQ;<lf>+CPIN"},
        // A maker's basic command may stand before a dial too, blanks do not count inside a name either, and a
        // procedure may be keyed behind a number that was sent.
        {raw("AT\\Q3D**04*" + pin + "*5678*5678#;\r"), "AT\\Q3D"},
        {raw("AT%C0D**04*" + pin + "*5678*5678#;\r"), "AT%C0D"},
        {raw("AT + CPIN = \"" + pin + "\"\r"), "AT + CPIN "},
        {raw("AT+CKPD=\"1S**04*" + pin + "*5678*5678#S\"\r"), "AT+CKPD"},
    };
    for (const auto& [request, shown, hidden] : cases) {
        const HRESULT id = request();
        const std::string command = modem.Next();
        modem.Expect("aT\r").Ok();
        modem.AnswerMarker();
        EXPECT_THAT(client.Completion(id), FailsWith(Error::TimedOut)) << command;
        EXPECT_TRUE(modem.IsSilent()) << command;
        EXPECT_THAT(Traffic(), AllOf(Contains(shown), Each(Not(HasSubstr(std::string(hidden)))))) << command;
        EXPECT_THAT(Journal(), Each(Not(HasSubstr(std::string(hidden))))) << command;
    }
    EXPECT_THAT(Journal(), Contains("<RIL>Cmd timed out: "));

    // Every other command is sent again, also one of the same kind without a code.
    const HRESULT query = client.Request(Ioctl::GetLockingStatus, 4, FALSE, Password{});
    modem.Expect("AT+CLCK=\"SC\",2\r").Expect("aT\r").Ok();
    modem.AnswerMarker();
    modem.Expect("AT+CLCK=\"SC\",2\r").Reply("+CLCK: 1\r\n0\r");
    EXPECT_THAT(client.Completion(query), SucceedsWith(2));

    // A store without its password, an APDU that reads, keys that dial no procedure and makers' basic commands that
    // carry none: each is shown in full and sent again.
    for (const std::string_view text : {"AT+CPBS=\"FD\"\r", "AT+CGLA=1,10,\"00B0000000\"\r", "AT+CKPD=\"123S\"\r",
                                        "AT+CKPD=\"*#06#\"\r", "AT\\Q3%C1&K3;+CSQ\r"}) {
        const HRESULT id = client.Request(Ioctl::DevSpecific, 51, Text(text));
        modem.Expect(text).Expect("aT\r").Ok();
        modem.AnswerMarker();
        modem.Expect(text).Ok();
        EXPECT_THAT(client.Completion(id), Succeeds()) << text;
        EXPECT_THAT(Traffic(), Contains(MakePrintableForLog(text))) << text;
        EXPECT_THAT(Journal(), Contains(HasSubstr(MakePrintableForLog(text)))) << text;
    }
}

}  // namespace
}  // namespace vantor::test
