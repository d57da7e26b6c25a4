/*
 * Checks the phonebook requests: choosing a store, reading, writing and deleting entries, and
 * which changes are broadcast. The later tests follow the store the client has chosen through
 * radio switches and modem restarts. A start-up selects the SIM's own phonebook in order to count
 * it, so the driver has to put the client's selection in front of the client's next command, on
 * the same line. Were it a separate command that failed, the deletion behind it would hit the
 * wrong phonebook.
 */
#include "vantor/phonebook.h"

#include "core/util/strings.h"
#include "extensions/sub_code_bench.h"
#include "support/bench.h"
#include "support/sim_card.h"
#include "vantor/equipment.h"

namespace vantor::test {
namespace {

using Phonebook = RunningDriverTest;

// Bits 1, 2 and 4 of params mark the index, the number and the text as present. The text is filled
// in even when its bit is absent, so a test can show that it is then ignored.
PhonebookEntryRecord Entry(DWORD params, DWORD index, std::u16string_view number, std::u16string_view text) {
    PhonebookEntryRecord entry{
        .params = params,
        .index = index,
        .address = {.params = 7, .type = AddressType::International, .plan = NumberingPlan::Telephony}};
    SafeCopyW(entry.address.address, number);
    SafeCopyW(entry.text, text);
    return entry;
}

TEST_F(Phonebook, EveryGoodStatusIsFollowedByTheServiceCentreQuery) {
    // The capacity 255 is reported as 254, and store 5 is "SM".
    EXPECT_THAT(Ask("AT+CPBS?\r", "\r\n+CPBS: \"SM\",12,255\r\n0\r", Ioctl::GetPhonebookOptions),
                SucceedsWith(20, 7, 5, 12, 254));
    modem.Expect("AT+CSCA?\r").Ok();
    // An unknown store without counts is still a good status: just the first params bit is set and
    // the fields stay 0. A count without its total is an error, and the service centre query does
    // not follow.
    EXPECT_THAT(Ask("AT+CPBS?\r", "+CPBS: \"MT\"\r\n0\r", Ioctl::GetPhonebookOptions), SucceedsWith(20, 1, 0, 0, 0));
    modem.Expect("AT+CSCA?\r").Ok();

    EXPECT_THAT(Ask("AT+CPBS?\r", "+CPBS: \"SM\",12\r\n0\r", Ioctl::GetPhonebookOptions), FailsWith(E_FAIL));
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(Phonebook, OnlyAKnownStoreCanBeChosen) {
    EXPECT_THAT(Ask("AT+CPBS=\"FD\"\r", kOk, Ioctl::SetPhonebookOptions, 20, 1, 2, 0, 0), Succeeds());
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::PhonebookStorageChanged, 2)));

    // The first pair names a valid store but leaves its params bit clear. The other two lie just
    // outside the known stores.
    for (const auto& [params, store] : {std::pair{0, 5}, {1, 0}, {1, 6}}) {
        EXPECT_EQ(client.Request(Ioctl::SetPhonebookOptions, 20, params, store, 0, 0), E_INVALIDARG);
    }
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(Phonebook, ReadingKeepsTheWholeEntriesAndDropsTheBrokenOnes) {
    const auto entries = Ask("AT+CPBR=1,9\r",
                             "\r\n+CPBR: 1,\"12W3Dw\",129,\"4142434445464748494A\"\r\n"
                             "+CPBR: 2,\"555\",129\r\n"
                             "+CPBR: 3,\"555\",129,\"41\r\n"
                             "+CPBR: 4,\"555\",256,\"41\"\r\n"
                             "+CPBR: 5,\"+4930\",145,\"8004100411041204130414\"\r\n"
                             "+CPBR: 6,\"7\",129,\"800410041104120413\"\r\n0\r",
                             Ioctl::ReadPhonebookEntries, 1, 9)
                             .AsArray<PhonebookEntryRecord>();
    ASSERT_THAT(entries, SizeIs(3));
    EXPECT_EQ(Pack(entries[0].cbSize, entries[0].params, entries[0].index), Pack(1052, 7, 1));
    // Characters are translated to the client's notation: W in either case becomes p, and D
    // becomes a question mark.
    EXPECT_EQ(FieldText(entries[0].address.address), u"12p3?p");
    EXPECT_EQ(FieldText(entries[0].text), u"ABCDEFGHIJ");
    EXPECT_EQ(entries[1].index, 5U);
    EXPECT_EQ(entries[1].address.type, AddressType::International);
    // The plus sign is removed from the number and survives as the international type.
    EXPECT_EQ(FieldText(entries[1].address.address), u"4930");
    EXPECT_EQ(FieldText(entries[1].text), u"АБВГД") << "no name is cut while the room for it is unknown";
    EXPECT_EQ(FieldText(entries[2].text), u"АБВГ");

    // An answer without entries is an empty list and not a failure.
    EXPECT_THAT(Ask("AT+CPBR=7,8\r", kOk, Ioctl::ReadPhonebookEntries, 7, 8), SucceedsWith());
}

TEST_F(Phonebook, AnEntryWhoseNameCannotBeDecodedIsKeptWithoutIt) {
    // "81" is a header of the UCS-2 form with nothing after it.
    const auto entries = Ask("AT+CPBR=1,2\r", "+CPBR: 1,\"555\",129,\"81\"\r\n+CPBR: 2,\"556\",129,\"42\"\r\n0\r",
                             Ioctl::ReadPhonebookEntries, 1, 2)
                             .AsArray<PhonebookEntryRecord>();
    ASSERT_THAT(entries, SizeIs(2));
    // The text bit 4 is cleared, leaving 3 for index and number, so the client can tell a lost
    // name from a stored one.
    EXPECT_EQ(Pack(entries[0].params, entries[0].index), Pack(3, 1));
    EXPECT_EQ(FieldText(entries[0].address.address), u"555");
    EXPECT_EQ(FieldText(entries[0].text), u"");
    EXPECT_EQ(Pack(entries[1].params, entries[1].index), Pack(7, 2));
    EXPECT_EQ(FieldText(entries[1].text), u"B");
}

TEST_F(Phonebook, ChangesAreBroadcastOnlyWhenTheModemAccepts) {
    // The blank and the quote are taken out of the number. The name is sent in hex, so its quote
    // and carriage return cannot end the argument or the line.
    Ask("AT+CPBW=3,\"4930\",145,\"41220D\"\r", kOk, Ioctl::WritePhonebookEntry, Entry(7, 3, u"49 \"30", u"A\"\r"));
    // The index 0xFFFFFFFF asks for a free place and is left out of the command. The broadcast
    // then carries -1. A name outside the GSM alphabet goes out as 16-bit text behind 80.
    Ask("AT+CPBW=,\"1\",145,\"800410\"\r", kOk, Ioctl::WritePhonebookEntry, Entry(7, 0xFFFFFFFF, u"1", u"А"));
    // Without the text bit the name is omitted. The modem refuses this one, so entry 4 is absent
    // from the broadcasts below.
    Ask("AT+CPBW=4,\"1\",145\r", kError, Ioctl::WritePhonebookEntry, Entry(3, 4, u"1", u"unused"));
    Ask("AT+CPBW=5\r", kOk, Ioctl::DeletePhonebookEntry, 5);
    EXPECT_THAT(client.Broadcasts(),
                ElementsAre(Carries(Notify::PhonebookEntryStored, 3), Carries(Notify::PhonebookEntryStored, -1),
                            Carries(Notify::PhonebookEntryDeleted, 5)));
}

TEST_F(Phonebook, AnIncompleteEntryIsNotWritten) {
    auto unterminated = Entry(7, 1, u"1", u"");
    // No terminator is left in the text.
    std::ranges::fill(unterminated.text, u'A');
    auto withoutType = Entry(7, 1, u"1", u"A");
    withoutType.address.params = 4;
    // The first entry has no number bit, the second no index bit, and the last an address that is
    // not marked complete.
    for (const auto& entry : {Entry(5, 1, u"1", u"A"), Entry(6, 1, u"1", u"A"), unterminated, withoutType}) {
        EXPECT_EQ(client.Request(Ioctl::WritePhonebookEntry, entry), E_INVALIDARG);
    }
    EXPECT_TRUE(modem.IsSilent());
}

// The radio is on, the SIM has come up, and the client has chosen the fixed-dialling phonebook.
class ChosenPhonebook : public DriverTest {
protected:
    static constexpr std::string_view kFixedDialling = "AT+CPBS=\"FD\"\r";
    static constexpr std::string_view kSimPhonebook = "AT+CPBS=\"SM\"\r";
    static constexpr std::string_view kDelete = "AT+CPBW=3\r";
    // The selection goes on the deletion's own line, so that the deletion fails with it.
    static constexpr std::string_view kFixedDiallingDelete = "AT+CPBS=\"FD\";+CPBW=3\r";

    void SetUp() override {
        Start();
        BringSimUp(modem, client);
        EXPECT_THAT(Ask(kFixedDialling, kOk, Ioctl::SetPhonebookOptions, 20, 1, 2, 0, 0), Succeeds());
    }

    // Gives what goes out for the client's deletion of entry 3.
    std::vector<std::string> DeleteEntry3() {
        // The request returns at once. The commands have to be answered before its completion can
        // be fetched.
        const HRESULT id = client.Request(Ioctl::DeletePhonebookEntry, DWORD{3});
        auto commands = modem.AnswerAll();
        EXPECT_THAT(client.Completion(id), Succeeds());
        return commands;
    }

    void SwitchRadioOffAndOn() {
        client.Request(Ioctl::SetEquipmentState, EquipmentState::Minimum);
        modem.AnswerAll(10s);
        // This selection by the start-up is what displaces the client's store, so later
        // expectations depend on it.
        EXPECT_THAT(BringSimUp(modem, client), Contains(kSimPhonebook).Times(1)) << "the start-up counts the SIM's";
    }

    void RestartModem() {
        // The announcement is how the driver learns of a restart. The modem then has its default
        // store selected.
        modem.Send("\r\nAT-Command Interpreter ready\r\n");
        const auto commands = AnswerSimStartUp(modem);
        EXPECT_THAT(commands, Contains(kSimPhonebook).Times(1));
        EXPECT_THAT(commands, Not(Contains(HasSubstr("\"ON\""))));
    }
};

TEST_F(ChosenPhonebook, IsSelectedAgainForTheClientsNextCommandAfterAStartUp) {
    EXPECT_THAT(DeleteEntry3(), ElementsAre(kDelete));
    SwitchRadioOffAndOn();
    EXPECT_THAT(DeleteEntry3(), ElementsAre(kFixedDiallingDelete));
    // The selection is in effect after the first command, so repeating it would be needless.
    EXPECT_THAT(DeleteEntry3(), ElementsAre(kDelete)) << "once is enough";

    // The client's choice changes when the modem accepts it. After this refusal the fixed-dialling
    // store still counts as chosen.
    EXPECT_THAT(Ask("AT+CPBS=\"ON\"\r", "+CME ERROR: 3\r", Ioctl::SetPhonebookOptions, 20, 1, 4, 0, 0),
                FailsWith(Error::OperationNotAllowed));
    RestartModem();
    EXPECT_THAT(DeleteEntry3(), ElementsAre(kFixedDiallingDelete)) << "a refused store is not the client's";

    SwitchRadioOffAndOn();
    const HRESULT id = client.Request(Ioctl::DeletePhonebookEntry, DWORD{3});
    // The whole line failed, so it is unknown whether the selection took effect. It stays due and
    // is repeated with the next command.
    modem.Expect(kFixedDiallingDelete).Reply("+CME ERROR: 13\r");
    EXPECT_THAT(client.Completion(id), FailsWith(Error::SimFailure));
    EXPECT_THAT(DeleteEntry3(), ElementsAre(kFixedDiallingDelete)) << "until the modem has accepted it";
}

// The modem restarts while the probe waits after the deletion's time-out. Its announcement answers the deletion, which
// is not sent again: a restarted modem has its default store selected, and gets its start-up string first.
TEST_F(ChosenPhonebook, ADeletionThatARestartCutsOffIsNotSentAgain) {
    for (const bool inOneRead : {true, false}) {
        const HRESULT id = client.Request(Ioctl::DeletePhonebookEntry, DWORD{3});
        // Waits behind the deletion when the restart comes and has to fail with the same error.
        const HRESULT behind = client.Request(Ioctl::GetSignalQuality);
        const std::string deletion = modem.Next();  // with the store's selection in front after a restart
        EXPECT_THAT(deletion, ::testing::AnyOf(kDelete, kFixedDiallingDelete));
        modem.Expect("aT\r");
        // The announcement may arrive split across reads and must be recognised all the same.
        if (inOneRead) {
            modem.Send("\r\nAT-Command Interpreter ready\r\n");
        } else {
            modem.Send("\r\nAT-Command Inter");
            modem.Send("preter ready\r\n");
        }
        EXPECT_THAT(client.Completion(id), FailsWith(Error::ModemRestarted));
        EXPECT_THAT(client.Completion(behind), FailsWith(Error::ModemRestarted));
        const auto commands = AnswerSimStartUp(modem);
        ASSERT_THAT(commands, Not(IsEmpty()));
        // The start-up string must come first because it restores the settings on which the
        // parsing of replies rests, such as numeric result codes.
        EXPECT_EQ(commands.front(), "ATZE0S0=0Q0V0X3&C1&D1\r");
        EXPECT_THAT(commands, AllOf(Not(Contains(deletion)), Not(Contains(kMarker)), Contains(kFixedDialling)));
    }
}

// The modem reads a command line in either case and without its blanks, and runs every command on it.
TEST_F(ChosenPhonebook, ASelectionInARawCommandIsReadAsTheModemReadsIt) {
    constexpr DWORD kSendRawCommand = 51;
    EXPECT_THAT(DeleteEntry3(), ElementsAre(kDelete));
    // Each row starts with the client's store selected, since the deletion at the end of the
    // previous row restored it. In the last row the final selection on the line counts: it is "FD"
    // again, and the query forms around it change nothing, so no new selection is due.
    for (const auto& [raw, next] : {std::pair{"at+cpbs=\"SM\"\r", kFixedDiallingDelete},
                                    {"AT+CPBS = \"SM\"\r", kFixedDiallingDelete},
                                    {"AT+CPBR=1;+cpbs=\"SM\"\r", kFixedDiallingDelete},
                                    {"AT+CPBS=\"SM\";+CPBS=?;+CPBS=\"FD\";+CPBS?\r", kDelete}}) {
        SCOPED_TRACE(raw);
        EXPECT_THAT(Ask(raw, kOk, Ioctl::DevSpecific, Pack(kSendRawCommand, Text(raw))), Succeeds());
        EXPECT_THAT(DeleteEntry3(), ElementsAre(next));
    }
}

// A SIM that is still busy after a start-up and refuses the first selection of a store. As a modem does, it runs the
// commands of a line in order and stops at the first that fails.
struct BusySim {
    // The store a start-up leaves selected. A deletion that arrives without a successful selection
    // would be recorded under it.
    std::string selected = "SM";
    int refusals = 1;
    std::vector<std::string> deleted;  // "store:index"

    std::string ReplyTo(std::string_view line) {
        // Drops the leading AT and the final carriage return, and adds a semicolon so that the
        // last command ends like the others. The line must be at least three characters long.
        const std::string commands = std::string(line.substr(2, line.size() - 3)) + ';';
        for (std::size_t at = 0, end = 0; (end = commands.find(';', at)) != std::string::npos; at = end + 1) {
            const std::string_view command = std::string_view(commands).substr(at, end - at);
            if (command.starts_with("+CPBS=\"")) {
                if (refusals > 0) {
                    --refusals;
                    // Returning here leaves the rest of the line unexecuted. For a selection
                    // followed by +CPBW=3 nothing is deleted.
                    return "+CME ERROR: 14\r";
                }
                selected = command.substr(7, 2);
            } else if (command.starts_with("+CPBW=")) {
                deleted.push_back(selected + ":" + std::string(command.substr(6)));
            }
        }
        return std::string(kOk);
    }
};

TEST_F(ChosenPhonebook, ARefusedSelectionLetsNoCommandBehindItActOnTheSimsPhonebook) {
    for (const bool restart : {false, true}) {
        for (const std::size_t piece : {std::string_view::npos, std::size_t{4}}) {
            SCOPED_TRACE(restart ? "after a restart" : "after the radio was switched off and on");
            SCOPED_TRACE(piece == std::string_view::npos ? "each reply in one read" : "the replies in several reads");
            restart ? RestartModem() : SwitchRadioOffAndOn();
            BusySim sim;
            // Both deletions are queued before any reply, so the second is already waiting when
            // the first fails.
            const HRESULT first = client.Request(Ioctl::DeletePhonebookEntry, DWORD{3});
            const HRESULT second = client.Request(Ioctl::DeletePhonebookEntry, DWORD{4});
            for (std::string command; !(command = modem.Next(1s)).empty();) {
                const std::string reply = sim.ReplyTo(command);
                // With npos as the piece the first substr takes the whole reply, and adding npos
                // to 0 ends the loop. With 4, a reply such as "+CME ERROR: 14" arrives in
                // fragments.
                for (std::size_t at = 0; at < reply.size(); at += piece) {
                    modem.Send(std::string_view(reply).substr(at, piece));
                }
            }
            EXPECT_THAT(client.Completion(first), FailsWith(Error::SimBusy)) << "with the modem's own error";
            EXPECT_THAT(client.Completion(second), Succeeds());
            // Entry 3 was not touched in either store, and entry 4 went from the client's store
            // because the second line repeated the selection.
            EXPECT_THAT(sim.deleted, ElementsAre("FD:4"));
        }
    }
}

TEST_F(ChosenPhonebook, TheStartUpStillCountsTheSimsOwnPhonebook) {
    client.Request(Ioctl::SetEquipmentState, EquipmentState::Minimum);
    modem.AnswerAll(10s);
    client.Request(Ioctl::SetEquipmentState, EquipmentState::Full);
    const SimCard card;
    // Answers the start-up one command at a time and stops with the count still open. The reply is
    // sent in the loop's last clause, so the awaited command is not answered here.
    for (std::string command; (command = modem.Next()) != "AT+CPBS?\r"; modem.Send(card.ReplyTo(command))) {
        // An empty command means that the modem got nothing more; without this check the loop
        // would not end.
        ASSERT_FALSE(command.empty());
    }
    modem.Send(card.ReplyTo("AT+CPBS?\r"));
    modem.Expect("AT+CSCA?\r").Ok();
    // The client's command comes in the middle of the start-up and switches the store. A later
    // count that relied on the earlier selection would count the wrong phonebook.
    EXPECT_THAT(DeleteEntry3(), ElementsAre(kFixedDiallingDelete));
    std::vector<std::string> rest = AnswerSimStartUp(modem, card);
    std::erase_if(rest, [](const std::string& command) { return !command.starts_with("AT+CPBS"); });
    EXPECT_THAT(rest, ElementsAre("AT+CPBS=\"SM\";+CPBS?\r")) << "the next count selects the SIM's own again";
    EXPECT_THAT(DeleteEntry3(), ElementsAre(kFixedDiallingDelete));
}

}  // namespace
}  // namespace vantor::test
