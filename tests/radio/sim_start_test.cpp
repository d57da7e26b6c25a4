/*
 * Plays the modem's side of the SIM start-up and checks the commands, broadcasts and registry
 * values that result. A test switches the radio on, then lets a SimCard answer the whole run or
 * stops at a chosen command with RunUntil. Reading the broadcasts uses them up, so the point at
 * which a test calls Broadcasts or Masks decides which values it sees. The second fixture sets
 * emergency number lists in the registry and reads the merged list back after a run.
 */
#include "platform/shell.h"
#include "support/bench.h"
#include "support/sim_card.h"
#include "vantor/equipment.h"
#include "vantor/security.h"

namespace vantor::test {
namespace {

using platform::registry::MultiString;
using Commands = std::vector<std::string>;

constexpr std::string_view kEccStatus = "AT+CRSM=192,28599\r";
constexpr std::string_view kPinQuery = "AT+CPIN?\r";
constexpr std::string_view kRouting = "AT+CNMI=1,2,2,2,0\r";

Commands Only(Commands commands, std::initializer_list<std::string_view> starts) {
    std::erase_if(commands, [&](const std::string& command) {
        return std::ranges::none_of(starts, [&](std::string_view start) { return command.starts_with(start); });
    });
    return commands;
}

SimCard Answering(std::string_view command, std::string_view reply) {
    return {.replies = {{std::string(command), std::string(reply)}}};
}

class SimStart : public RunningDriverTest {
protected:
    void SwitchRadio(EquipmentState state) { client.Request(Ioctl::SetEquipmentState, state); }

    // Answers as the card would up to that command, which is left unanswered.
    void RunUntil(std::string_view wanted, const SimCard& card = {}) {
        // A reply goes out just before the next command is read, so the wanted command leaves the
        // loop unanswered. An empty string means that no command came. The ASSERT then leaves this
        // helper alone, and the calling test goes on after the recorded failure.
        for (std::string command; (command = modem.Next()) != wanted; modem.Send(card.ReplyTo(command))) {
            ASSERT_FALSE(command.empty()) << "no " << wanted;
        }
    }

    // The values that the ready mask has taken since the last look at the broadcasts.
    std::vector<DWORD> Masks() {
        std::vector<DWORD> masks;
        for (const Record& record : client.Broadcasts(Notify::EquipmentState)) {
            const auto state = record.As<EquipmentStateRecord>();
            if (state.params == EquipmentStateRecord::kReadyState) masks.push_back(state.readyState);
        }
        return masks;
    }
};

TEST_F(SimStart, ASimWithoutPinComesUpStepByStep) {
    SwitchRadio(EquipmentState::Full);
    const Commands commands = AnswerSimStartUp(modem, {.type = 2});

    // The PIN query appears twice because the first run after loading does not act on the first
    // answer. AT+CPBS? appears twice because the phonebook count must be read the same two times
    // running.
    EXPECT_THAT(Only(commands, {kEccStatus, "AT+CPIN", "AT+CNMI", "AT+CIMI", "AT+CSCB", "AT+CPBS"}),
                ElementsAre(kEccStatus, kPinQuery, kPinQuery, kRouting, "AT+CIMI\r", "AT+CSCB=1\r", "AT+CPBS=\"SM\"\r",
                            "AT+CPBS?\r", "AT+CPBS?\r"));
    // Bits are added and none is taken back: 0x1, then 0x2 and 0x8 together as no PIN is needed,
    // then 0x4, and 0x10 for the phonebook. A locked card stops at 0x3 instead.
    EXPECT_THAT(Masks(), ElementsAre(0, 0x1, 0xB, 0xF, 0x1F));
    EXPECT_EQ(Get(Key::Oem, "SIMTYPE"), 2U);
    EXPECT_EQ(Get(Key::Driver, "RadioResetReady"), 1U);
    EXPECT_THAT(Journal(), Each(Not(HasSubstr(SimCard().imsi))));
}

TEST_F(SimStart, ThePhonebookIsReadyOnceItsCountStandsStill) {
    SwitchRadio(EquipmentState::Full);
    modem.Always("AT+CSCA?", kOk);
    RunUntil("AT+CPBS?\r");
    client.Broadcasts();
    // The readings 10, error and 80 do not confirm one another, so the question is put again 3 s
    // after each. The second 80 below matches the first and ends the polling.
    for (const char* reply : {"+CPBS: \"SM\",10,250\r\n0\r", "+CME ERROR: 14\r", "+CPBS: \"SM\",80,250\r\n0\r"}) {
        const DWORD asked = TickCount();
        EXPECT_THAT(Report(reply), IsEmpty());
        modem.Expect("AT+CPBS?\r");
        EXPECT_EQ(ElapsedSince(asked), 3s);
    }
    EXPECT_THAT(Report("+CPBS: \"SM\",80,250\r\n0\r"),
                ElementsAre(Carries(Notify::SimDataChanged, -1), Carries(Notify::EquipmentState, 20, 4, 0, 0, 0x1F)));
}

TEST_F(SimStart, AModemThatIsStillInitialisingIsAskedEveryTwoSeconds) {
    // A complete run is needed first: right after loading, a single READY would lead to a second
    // query and not to the mask 0xB expected below.
    BringSimUp(modem, client);
    SwitchRadio(EquipmentState::Full);
    RunUntil(kPinQuery);
    const DWORD asked = TickCount();
    EXPECT_THAT(Report("+CME ERROR: 515\r"), IsEmpty());
    modem.Expect(kPinQuery);
    EXPECT_EQ(ElapsedSince(asked), 2s);

    // Only the first run after loading keeps the first answer to itself.
    modem.Reply("+CPIN: READY\r\n0\r");
    EXPECT_THAT(Masks(), ElementsAre(0xB));
}

TEST_F(SimStart, ALockedSimIsAnnouncedWhenTheShellIsUpAndWaitsForItsPin) {
    Set(Key::Driver, "PINDialogDelaySeconds", 25U);
    // With the shell down and the event unset, the run has to stop at 0x1. CPINStatus already
    // records the lock, but 0x2 is held back until the event is set.
    platform::model::SetShellReady(false);
    const Event shell = Event::Named("All_Awake", Event::ManualReset);
    const SimCard locked = Answering(kPinQuery, "+CPIN: SIM PIN\r\n0\r");
    SwitchRadio(EquipmentState::Full);
    AnswerSimStartUp(modem, locked);
    EXPECT_THAT(Masks(), ElementsAre(0, 0x1));
    EXPECT_EQ(Get(Key::PhoneInfo, "CPINStatus"), 1U);

    shell.Set();
    const DWORD awake = TickCount();
    RunUntil(kPinQuery);
    EXPECT_EQ(ElapsedSince(awake), 11s);
    modem.Reply(locked.ReplyTo(kPinQuery));
    EXPECT_THAT(AnswerSimStartUp(modem, locked), Not(Contains(kRouting)));
    EXPECT_THAT(Masks(), ElementsAre(0x3));

    client.Request(Ioctl::UnlockPhone, Password{"1234"}, OptionalPassword{});
    AnswerSimStartUp(modem);
    EXPECT_THAT(Masks(), ElementsAre(0xB, 0xF, 0x1F));
}

TEST_F(SimStart, WithoutASimTheRadioComesOnAndTheClientsAreTold) {
    const SimCard none{.replies = {{"AT+CFUN=1", "+CME ERROR: 10\r"},
                                   {"AT+CRSM", "+CME ERROR: 10\r"},
                                   {"AT+CPIN", "+CME ERROR: 10\r"}}};
    // The modem refuses even AT+CFUN=1 with error 10, SIM not inserted, yet this request has to
    // succeed.
    const HRESULT on = client.Request(Ioctl::SetEquipmentState, EquipmentState::Full);
    EXPECT_THAT(Only(AnswerSimStartUp(modem, none, 2min), {"AT+CPIN", "AT+SIMTYPE", "AT+CNMI"}),
                ElementsAre(kPinQuery, kPinQuery));
    EXPECT_THAT(client.Completion(on), Succeeds());
    EXPECT_THAT(client.Broadcasts(),
                IsSupersetOf({Carries(Notify::SimStatus, 2), Carries(Notify::EquipmentState, 20, 4, 0, 0, 0x3)}));
    EXPECT_EQ(Get(Key::PhoneInfo, "PhoneStatus"), 2U);
}

TEST_F(SimStart, RadioOffEndsTheRunWhereverItIs) {
    for (const std::string_view step : {kEccStatus, kPinQuery, kRouting, std::string_view("AT+CPBS?\r")}) {
        SwitchRadio(EquipmentState::Full);
        RunUntil(step);
        // The switch-off is requested while a command is still unanswered, so that command's reply
        // comes in late and must not carry the run on. The two minutes below give a leftover timer
        // of the run the chance to show itself as a mask other than 0.
        SwitchRadio(EquipmentState::Minimum);
        modem.Reply(SimCard().ReplyTo(step));
        RunUntil("AT+CFUN=0\r");
        client.Broadcasts();
        modem.Ok();
        modem.AnswerAll(2min);
        EXPECT_THAT(Masks(), ElementsAre(0)) << step;
        EXPECT_EQ(Get(Key::PhoneInfo, "PhoneStatus"), 3U);
    }
}

TEST_F(SimStart, ASecondRadioOnReplacesTheRunThatIsWaiting) {
    SwitchRadio(EquipmentState::Full);
    AnswerSimStartUp(modem, Answering(kPinQuery, "+CPIN: SIM PIN\r\n0\r"), 2min);
    // Two matches stand for one AT+CNMI and one AT+CIMI. If the waiting run woke as well, it would
    // add its own, here or in the 30 s that follow.
    EXPECT_THAT(Only(BringSimUp(modem, client), {"AT+CNMI", "AT+CIMI"}), SizeIs(2));
    EXPECT_THAT(Only(modem.AnswerAll(30s), {"AT+CNMI", "AT+CIMI"}), IsEmpty());
}

TEST_F(SimStart, TheSimChangeIsJudgedOncePerLoadBySevenDigits) {
    const struct {
        const char* imsi;
        DWORD changed;
        std::u16string stored;
    } loads[] = {
        {"234151200000001", 0, u"2341512"}, {"234151299999999", 0, u"2341512"}, {"234151300000001", 1, u"2341513"}};
    // The registry outlives Start, so a load is compared with what the load before it stored. The
    // first two cards share 2341512 and count as the same; the third has 2341513, which sets
    // SIMChanged. The foreign card brought up later in the same load must leave both values alone.
    for (const auto& load : loads) {
        Start();
        BringSimUp(modem, client, {.imsi = load.imsi});
        BringSimUp(modem, client, {.imsi = "262010000000001"});
        EXPECT_EQ(Get(Key::Driver, "SIMChanged"), load.changed) << load.imsi;
        EXPECT_EQ(Get<std::u16string>(Key::Driver, "StoredIMSI"), load.stored);
    }
}

class EmergencyNumbers : public SimStart {
protected:
    EmergencyNumbers() {
        Set(Key::Oem, "GlobalEccList", MultiString{u"112"});
        Set(Key::Oem, "ExtraECCList", MultiString{u"999"});
    }

    static MultiString List() {
        return Get<MultiString>(R"(HKEY_LOCAL_MACHINE\Security\ECall)", "List").value_or(MultiString());
    }
};

TEST_F(EmergencyNumbers, TheSimsNumbersStandBetweenTheConfiguredOnes) {
    // Size 0x0009 and structure byte 00 lead to one read of 9 bytes. Three bytes make a number,
    // low half of a byte first and F as filler: 19F1FF is 911, FFFFFF is an empty place and is
    // skipped, 214365 is 123456.
    const SimCard transparent{.replies = {{"AT+CRSM=192,28599", "+CRSM: 144,0,000000096FB7040004FF5501020000\r\n0\r"},
                                          {"AT+CRSM=176,28599,0,0,9\r", "+CRSM: 144,0,19F1FFFFFFFF214365\r\n0\r"}}};
    EXPECT_THAT(Only(BringSimUp(modem, client, transparent), {"AT+ODEN"}),
                ElementsAre("AT+ODEN=112\r", "AT+ODEN=999\r"));
    EXPECT_EQ(List(), (MultiString{u"112", u"911", u"123456", u"999"}));

    // Structure byte 01 means records: size 0x12 divided by record length 6 gives three reads. A
    // record's number is in its first three bytes, so 11F0FF is 110 and 80FFFF is 08. The former
    // card's numbers must be gone.
    BringSimUp(modem, client,
               {.replies = {{"AT+CRSM=192,28599", "+CRSM: 144,0,000000126FB7040004FF5501020106\r\n0\r"},
                            {"AT+CRSM=178,28599,1,4,6\r", "+CRSM: 144,0,11F0FF414201\r\n0\r"},
                            {"AT+CRSM=178,28599,2,4,6\r", "+CRSM: 144,0,FFFFFF414201\r\n0\r"},
                            {"AT+CRSM=178,28599,3,4,6\r", "+CRSM: 144,0,80FFFFFFFF00\r\n0\r"}}});
    EXPECT_EQ(List(), (MultiString{u"112", u"110", u"08", u"999"}));
}

TEST_F(EmergencyNumbers, OnlyASimFailureAddsTheNoSimList) {
    BringSimUp(modem, client, Answering(kEccStatus, "+CME ERROR: 13\r"));
    EXPECT_EQ(List(), (MultiString{u"112", u"999"}));

    Set(Key::Oem, "NoSimList", MultiString{u"000", u"08"});
    EXPECT_THAT(Only(BringSimUp(modem, client, Answering(kEccStatus, "+CME ERROR: 13\r")), {"AT+ODEN"}),
                ElementsAre("AT+ODEN=112\r", "AT+ODEN=999\r", "AT+ODEN=000\r", "AT+ODEN=08\r"));
    EXPECT_EQ(List(), (MultiString{u"112", u"000", u"08", u"999"}));

    // NoSimList is still set, but none of these replies may bring it in: error 10, a refusing
    // status, data cut short, a missing record length, a record length of 0, which cannot divide
    // the size, and no data. No read may follow either; a comma after 28599 would betray one.
    for (const char* reply : {"+CME ERROR: 10\r", "+CRSM: 148,4\r\n0\r", "+CRSM: 144,0,00000006\r\n0\r",
                              "+CRSM: 144,0,000000126FB7040004FF55010201\r\n0\r",
                              "+CRSM: 144,0,000000126FB7040004FF5501020100\r\n0\r", "+CRSM: 144\r\n0\r"}) {
        EXPECT_THAT(BringSimUp(modem, client, Answering(kEccStatus, reply)), Each(Not(HasSubstr(",28599,")))) << reply;
        EXPECT_EQ(List(), (MultiString{u"112", u"999"})) << reply;
    }
}

TEST_F(EmergencyNumbers, WhatDoesNotFitGoesAsWholeNumbersAndNoneChangesACommand) {
    MultiString numbers(63, u"112");
    Set(Key::Oem, "GlobalEccList", numbers);
    // A semicolon would end AT+ODEN and let D900 dial. The entry 999 is left out for space: 123456
    // fills the 260 characters exactly, and 999 would need 4 more.
    Set(Key::Oem, "ExtraECCList", MultiString{u"123456", u"999", u"1;D900"});
    EXPECT_THAT(BringSimUp(modem, client), Each(Not(HasSubstr("D900"))));

    numbers.emplace_back(u"123456");  // 63 * 4 + 7 + 1 = 260 characters
    EXPECT_EQ(List(), numbers);
}

}  // namespace
}  // namespace vantor::test
