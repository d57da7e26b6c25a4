#include "services/sim/sim_files_bench.h"

namespace vantor::test {
namespace {

using enum SimCommand;

const std::string kName = "564F494345204D41494C";  // VOICE MAIL
const std::string kNoNumber(28, 'F');

std::string Padded(std::string numberPart) {
    numberPart.resize(28, 'F');
    return numberPart;
}

class Mailbox : public SimFilesTest {
protected:
    void StartWithoutCphsMailbox() {
        Set(Key::Driver, "EnableGetVmailFromRegistry", 1U);
        Start();
        EXPECT_THAT(Ask("AT+CRSM=192,28439,0,0,15\r", kNotFound, Ioctl::GetSimRecordStatus, 0x6F17),
                    SucceedsWith(20, 7, 3, 2, 24));
    }

    void SwitchToLine2() {
        const HRESULT id = client.Request(Ioctl::SetCurrentAddressId, 1);
        modem.Expect("AT+ALS=1\r").Ok();
        modem.Expect("AT+ALS?\r").Reply("+ALS: 1\r\n0\r");
        EXPECT_THAT(client.Completion(id), Succeeds());
        EXPECT_THAT(client.Broadcasts(Notify::SimDataChanged), ElementsAre(Carries(Notify::SimDataChanged, -2)));
    }

    Record Emulated(const Bytes& access) { return AskDriver(Ioctl::SendRestrictedSimCmd, access); }
};

TEST_F(Mailbox, WritesCanBeBlocked) {
    Set(Key::PhoneSetting, "BlockWriteMBDN", 1U);
    Start();
    for (const DWORD file : {0x6F17, 0x6FC7, 0x6F4A, 0x6FC8}) {
        EXPECT_EQ(client.Request(Ioctl::SendRestrictedSimCmd, Access(UpdateRecord, file, 1, 4, 1, "00")), E_FAIL);
    }
    EXPECT_THAT(AskSim("AT+CRSM=178,28439,1,4,1\r", Holds("00"), Access(ReadRecord, 0x6F17, 1, 4, 1)), Succeeds());
}

TEST_F(Mailbox, TheCountOfWaitingMessagesFollowsTheirFlag) {
    Start();
    for (const auto& [given, sent] :
         {std::pair<std::string, std::string>{"010307", "01FF07"}, {"0203", "0200"}, {"01", "01"}}) {
        AskSim("AT+CRSM=220,28618,1,4,5," + sent + "\r", kWritten, Access(UpdateRecord, 0x6FCA, 1, 4, 5, given));
    }
}

TEST_F(Mailbox, TheCountFromAnIndicationMessageIsWrittenOnce) {
    Start();
    modem.Send("+CMT: ,20\r\n004404812143000421101000000000050401020007\r\n");
    modem.AnswerAll();
    for (const std::string sent : {"0107", "01FF"}) {
        AskSim("AT+CRSM=220,28618,1,4,2," + sent + "\r", kWritten, Access(UpdateRecord, 0x6FCA, 1, 4, 2, "0103"));
    }
}

TEST_F(Mailbox, TheNameOfRecord1OverridesThePhonesOwn) {
    Set(Key::Driver, "EnableOverrideVmailAlphaIdFromSIM", 1U);
    Start();
    const auto read = [&](DWORD record, std::string_view reply) {
        AskSim("AT+CRSM=178,28439," + std::to_string(record) + ",4,18\r", reply,
               Access(ReadRecord, 0x6F17, record, 4, 18));
        return Get<std::u16string>(Key::ResourceOverrides, "0");
    };
    EXPECT_EQ(read(1, Holds("426F78FF" + kNoNumber)), u"Box");
    EXPECT_EQ(read(2, Holds("54776FFF" + kNoNumber)), u"Box");
    EXPECT_EQ(read(1, Holds("FFFFFFFF" + kNoNumber)), u"Box");
    EXPECT_EQ(read(1, Holds("4142")), u"Box");

    read(1, kWritten);
    AskSim("AT+CRSM=178,28474,1,4,18\r", Holds("416E6EFF" + kNoNumber), Access(ReadRecord, 0x6F3A, 1, 4, 18));
    EXPECT_EQ(Get<std::u16string>(Key::ResourceOverrides, "0"), u"Box") << "another file's record is not the name";
}

// An alpha identifier in the GSM alphabet has its extension table too: 1B 65 is the euro sign (3GPP TS 31.102 annex A,
// 3GPP TS 23.038 clause 6.2.1.1).
TEST_F(Mailbox, ItsNameFromTheSimKeepsTheExtensionCharactersOfTheGsmAlphabet) {
    Set(Key::Driver, "EnableOverrideVmailAlphaIdFromSIM", 1U);
    Start();
    AskSim("AT+CRSM=178,28439,1,4,20\r", Holds("426F78201B65" + kNoNumber), Access(ReadRecord, 0x6F17, 1, 4, 20));
    EXPECT_EQ(Get<std::u16string>(Key::ResourceOverrides, "0"), u"Box \u20AC");
}

TEST_F(Mailbox, OnLine2TheSecondRecordStandsInForTheFirst) {
    Set(Key::Driver, "EnablePPCLine2VMN", 1U);
    Start();
    SwitchToLine2();
    AskSim("AT+CRSM=178,28615,1,4,14\r", Holds(kNoNumber), Access(ReadRecord, 0x6FC7, 1, 4, 14));
    AskSim("AT+CRSM=178,28615,2,4,14\r", Holds(kNoNumber), Access(ReadRecord, 0x6FC7, 2, 4, 14));
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::SimDataChanged, -2)));

    AskSim("AT+CRSM=178,28615,2,4,14\r", Holds(kNoNumber), Access(ReadRecord, 0x6FC7, 1, 4, 14));
    AskSim("AT+CRSM=220,28439,2,4,1,00\r", kWritten, Access(UpdateRecord, 0x6F17, 1, 4, 1, "00"));
    EXPECT_THAT(client.Broadcasts(), IsEmpty()) << "the platform would read the file again for ever";
}

TEST_F(Mailbox, ASecondRecordThatCouldNotBeReadIsNeverUsed) {
    Set(Key::Driver, "EnablePPCLine2VMN", 1U);
    Start();
    SwitchToLine2();
    AskSim("AT+CRSM=178,28439,2,4,14\r", kNotFound, Access(ReadRecord, 0x6F17, 2, 4, 14));
    AskSim("AT+CRSM=178,28439,2,4,14\r", Holds(kNoNumber), Access(ReadRecord, 0x6F17, 2, 4, 14));
    AskSim("AT+CRSM=178,28439,1,4,14\r", Holds(kNoNumber), Access(ReadRecord, 0x6F17, 1, 4, 14));
    EXPECT_THAT(Journal(Kind::Debug),
                IsSupersetOf({"[D:RIL] SendRILCmdHandleRsp: Switch line => Broadcast SIM_DATACHANGE.",
                              "[D:RIL] SendRILCmdHandleRsp: Get Line 2 VMN failed."}));
}

TEST_F(Mailbox, OnlyAFileThatTheSimLacksIsEmulated) {
    StartWithoutCphsMailbox();
    EXPECT_THAT(Emulated(Access(ReadRecord, 0x6F17, 1, 4, 24)), Gives(kName + kNoNumber));
    EXPECT_THAT(Emulated(Access(ReadRecord, 0x6F17, 2, 4, 24)), FailsWith(E_FAIL));
    AskSim("AT+CRSM=178,28615,1,4,26\r", kNotFound, Access(ReadRecord, 0x6FC7, 1, 4, 26));

    EXPECT_THAT(Ask("AT+CRSM=192,28615,0,0,15\r", kNotFound, Ioctl::GetSimRecordStatus, 0x6FC7),
                SucceedsWith(20, 7, 3, 4, 26));
    Set(Key::Driver, "VoiceMailNumber", u"12");
    EXPECT_THAT(Emulated(Access(ReadRecord, 0x6FC7, 1, 4, 26)), Gives(kName + "FFFF" + Padded("028121")));
}

TEST_F(Mailbox, TheEmulatedNumberLivesInTheRegistry) {
    StartWithoutCphsMailbox();
    const auto write = [&](const std::string& record) {
        return Emulated(Access(UpdateRecord, 0x6F17, 1, 4, 24, record));
    };
    const std::pair<std::u16string, std::string> numbers[] = {
        {u"+1234567", "0591214365F7"}, {u"*86#", "03818AB6"}, {u"12345678901234567890", "0B8121436587092143658709"}};
    for (const auto& [number, bytes] : numbers) {
        EXPECT_THAT(write("41" + std::string(18, 'F') + Padded(bytes)), SucceedsWith(16, 3, 0x90, 0));
        EXPECT_EQ(Get<std::u16string>(Key::Driver, "VoiceMailNumber"), number);
        EXPECT_THAT(Emulated(Access(ReadRecord, 0x6F17, 1, 4, 24)), Gives(kName + Padded(bytes)));
    }

    EXPECT_THAT(write(std::string(26, '1')), FailsWith(E_FAIL));
    EXPECT_EQ(Get<std::u16string>(Key::Driver, "VoiceMailNumber"), u"12345678901234567890");
    EXPECT_THAT(write(kName + kNoNumber), Succeeds());
    EXPECT_EQ(Get<std::u16string>(Key::Driver, "VoiceMailNumber"), u"");

    for (const char16_t* unfit : {u"123456789012345678901", u"1\r2"}) {
        Set(Key::Driver, "VoiceMailNumber", unfit);
        EXPECT_THAT(Emulated(Access(ReadRecord, 0x6F17, 1, 4, 24)), Gives(kName + kNoNumber));
    }
}

TEST_F(Mailbox, WithoutASecondLineOneNetworksFlagForItIsHidden) {
    Set(Key::Driver, "DisableALSSupport", 1U);
    Start();
    const auto read = [&](const std::string& flags) {
        return AskSim("AT+CRSM=176,28433,0,0,2\r", Holds(flags), Access(ReadBinary, 0x6F11, 0, 0, 2));
    };
    EXPECT_THAT(read("AAAA"), Gives("AAAA"));
    BringSimUp(1, "234331234567890");
    EXPECT_THAT(read("AAAA"), Gives("5AAA"));
    EXPECT_THAT(read("0A55"), Gives("0A55"));
}

}  // namespace
}  // namespace vantor::test
