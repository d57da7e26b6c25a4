/*
 * Runs the driver against a scripted modem: a client issues a request, the test checks the AT
 * command and plays the reply, then looks at the completion and the broadcasts. MessageRequests
 * covers sending, storing, reading and configuring messages. Much of it concerns long messages,
 * where the driver remembers the reference that each part got and turns the one status report for
 * the last part into a report for each part. LanguageTables needs no modem, as its tables come
 * from the registry and a file.
 */
#include <filesystem>
#include <fstream>

#include "extensions/sub_code_bench.h"
#include "samples.h"
#include "support/bench.h"
#include "support/sim_card.h"

namespace vantor::test::sms {
namespace {

// The 00 in front is the empty service centre, and \x1A is the Ctrl-Z that ends a PDU at the
// modem's prompt.
const std::string kSubmitPdu = "000100" + kParty + "0000" + kHello + "\x1A";

// The helpers come in two kinds: Converse and the Ask calls check the exact command, while Send
// and WritePart take whatever comes, for tests that care about references and reports.
class MessageRequests : public RunningDriverTest {
protected:
    // The request is already under way when this runs, since its id is an argument. A PDU goes out
    // in two steps: the command, then the text once the modem has given its prompt.
    Record Converse(HRESULT id, std::string_view command, std::string_view pdu, std::string_view reply) {
        modem.Expect(command).Reply("> \r");
        modem.Expect(pdu).Reply(reply);
        return client.Completion(id);
    }

    static MessageRecord Part(BYTE number, BYTE count, const AddressRecord& destination) {
        MessageRecord part = Submit();
        part.submit.destination = destination;
        // The flags are assigned before SetHeader, which adds the header flag; the other way round
        // the assignment would wipe it and the encoder would refuse the part.
        part.flags = MessageFlag::ReportRequested;
        // Element 0 with 3 octets is the concatenation header: message number 2A, the count of
        // parts and the number of this part.
        SetHeader(part, {0, 3, 0x2A, count, number});
        return part;
    }

    // Gives the first octet of its TPDU.
    std::string Send(Client& sender, const MessageRecord& message, std::string_view reply) {
        sender.Request(Ioctl::SendMsg, message, 0);
        modem.Next();
        modem.Reply("> \r");
        const std::string pdu = modem.Next();
        modem.Reply(reply);
        // The first two digits are the empty centre. What follows tells if a report was asked for:
        // 41 is a submit with a header, and 61 adds the request.
        return pdu.substr(2, 2);
    }

    std::string SendPart(BYTE number, BYTE count, std::string_view reply, const AddressRecord& destination) {
        return Send(client, Part(number, count, destination), reply);
    }

    // The modem puts it at the index given.
    void WritePart(BYTE number, BYTE count, const AddressRecord& destination, DWORD index) {
        // This returns void because ASSERT_THAT can only be used in a function that does.
        const HRESULT id =
            client.Request(Ioctl::WriteMsg, Part(number, count, destination), MessageStatus::StoredUnsent);
        modem.Next();
        modem.Reply("> \r");
        modem.Next();
        modem.Reply(Format("+CMGW: %u\r\n0\r", index));
        ASSERT_THAT(client.Completion(id), SucceedsWith(index));
    }

    // Status reports are read from "SR", messages written to "SM": the two parts of a message are written as 6 and 7.
    void WriteTwoPartsWhileReportsAreRead() {
        // Only the read and write storages are marked, so the command ends in a comma with nothing
        // behind it and the receive storage keeps its setting.
        const MsgServiceOptionsRecord storages{
            .params = MsgServiceOptionsRecord::kReadLocation | MsgServiceOptionsRecord::kWriteLocation,
            .read = {MessageStorage::StatusReports},
            .write = {MessageStorage::Sim}};
        EXPECT_THAT(Ask("AT+CPMS=\"SR\",\"SM\",\r", kOk, Ioctl::SetMsgServiceOptions, storages), Succeeds());
        const AddressRecord party = Address(u"+49 170 1234567");
        WritePart(1, 2, party, 6);
        WritePart(2, 2, party, 7);
    }

    // Deletes entry 7 of the read storage, then sends the stored parts 6 and 7, which get these references.
    void DeleteSevenAndSendTheParts(DWORD first, DWORD second) {
        EXPECT_THAT(Ask("AT+CMGD=7\r", kOk, Ioctl::DeleteMsg, 7), Succeeds());
        EXPECT_THAT(Ask("AT+CMSS=6\r", Format("+CMSS: %u\r\n0\r", first), Ioctl::SendStoredMsg, 6, 0),
                    SucceedsWith(first));
        EXPECT_THAT(Ask("AT+CMSS=7\r", Format("+CMSS: %u\r\n0\r", second), Ioctl::SendStoredMsg, 7, 0),
                    SucceedsWith(second));
    }

    // A status report for kParty, without its service centre, with TP-ST as given.
    static std::string ReportLine(std::string_view reference, std::string_view status = "00") {
        std::string tpdu = StatusReport(reference);
        // The status is the last octet of a report without optional fields, so replacing the last
        // two digits is enough.
        tpdu.replace(tpdu.size() - 2, 2, status);
        return Format("+CDS: %u\r\n%s\r\n", tpdu.size() / 2, tpdu);
    }

    // Those of the status reports broadcast since the last call.
    std::vector<DWORD> ReportedReferences() {
        std::vector<DWORD> references;
        for (const Record& record : client.Broadcasts(Notify::StatusReport)) {
            references.push_back(record.As<MessageRecord>().statusReport.reference);
        }
        return references;
    }

    std::vector<DWORD> ReferencesReportedFor(const std::string& tpdu) {
        // Broadcasts left from earlier steps are taken out first, so the result holds only what
        // this report set off.
        client.Broadcasts();
        modem.Send(Format("+CDS: %u\r\n%s\r\n", tpdu.size() / 2, tpdu));
        return ReportedReferences();
    }
};

TEST_F(MessageRequests, SendingGivesTheReferenceAlsoWithAnAcknowledgementBehindIt) {
    // The 18 in the command is the TPDU without its centre: 2 octets, 8 for the address, protocol,
    // coding, length and 5 of text.
    EXPECT_THAT(
        Converse(client.Request(Ioctl::SendMsg, Submit(), 0), "AT+CMGS=18\r", kSubmitPdu, "\r\n+CMGS: 7\r\n0\r"),
        SucceedsWith(7));
    // The last argument 1 puts +CMMS=1 in front, which asks the modem to keep the link open for
    // more messages.
    EXPECT_THAT(Converse(client.Request(Ioctl::SendMsg, Submit(), 1), "AT+CMMS=1;+CMGS=18\r", kSubmitPdu,
                         "+CMGS: 42,\"0100\"\r\n0\r"),
                SucceedsWith(42));

    MessageRecord command;
    command.params = 0x2012226;
    command.type = MessageType::Command;
    // Command type 1 goes out as octet 00. The TPDU is 5 octets, 8 for the address and an empty
    // data length, 14 in all.
    command.command = {ProtocolId::Plain, 1, 7, Address(u"491701234567")};
    EXPECT_THAT(Converse(client.Request(Ioctl::SendMsg, command, 0), "AT+CMGC=14\r", "000200000007" + kParty + "00\x1A",
                         "+CMGC: 8\r\n0\r"),
                SucceedsWith(8));

    EXPECT_THAT(Ask("AT+CMSS=3\r", "+CMSS: 9,\"0100\"\r\n0\r", Ioctl::SendStoredMsg, 3, 0), SucceedsWith(9));
    EXPECT_THAT(Ask("AT+CMMS=1;+CMSS=3\r", kOk, Ioctl::SendStoredMsg, 3, 1), FailsWith(E_FAIL));
    modem.AnswerMarker();  // the bare OK lacks the "+CMSS: " line
    // A value other than zero acknowledges the message with +CNMA=1; zero reports a failure with
    // +CNMA=2.
    EXPECT_THAT(Ask("AT+CNMA=1\r", kOk, Ioctl::SendMsgAcknowledgement, 5), Succeeds());
    EXPECT_THAT(Ask("AT+CNMA=2\r", kOk, Ioctl::SendMsgAcknowledgement, 0), Succeeds());
}

// The ESC may have no answer of its own; the line is known to be in step once the marker behind the probe is
// answered, which is written once the probe has some answer.
TEST_F(MessageRequests, AMessageWhoseAnswerComesTooLateGoesOutOnce) {
    for (const bool inOneRead : {true, false}) {
        const HRESULT id = client.Request(Ioctl::SendMsg, Submit(), 0);
        // A second request waits behind the send. It must not reach the modem until the line is in
        // step, or it could take an answer meant for the probe.
        const HRESULT behind = client.Request(Ioctl::GetLineStatus);
        modem.Expect("AT+CMGS=18\r").Reply("> \r");
        // The PDU gets no reply at first, so the driver cancels with ESC and probes the line.
        modem.Expect(kSubmitPdu).Expect("\x1B\r").Expect("aT\r");
        if (inOneRead) {
            // The second 0 answers the probe and comes together with the late reply to the
            // message.
            modem.Reply("+CMGS: 7\r\n0\r0\r");
            modem.AnswerMarker();
        } else {
            modem.Reply("+CMGS: 7\r\n0\r");
            modem.Expect(kMarker);
            // One result code alone does not show whether it belongs to the message or the probe,
            // so the send stays open until the marker has been answered.
            EXPECT_FALSE(client.HasCompleted(id));
            modem.Ok();
            modem.Reply(kMarkerAnswer);
        }
        EXPECT_THAT(client.Completion(id), SucceedsWith(7));
        modem.Expect("AT+CPAS\r").Reply("+CPAS: 0\r\n0\r");
        EXPECT_THAT(client.Completion(behind), SucceedsWith(1));
        // Silence here means that the message was not sent again although its reply had been late.
        EXPECT_TRUE(modem.IsSilent());
    }
}

TEST_F(MessageRequests, WhatCannotGoOutNeverReachesTheModem) {
    MessageRecord message = Submit();
    // The status is wrong while the message is still sound. From the next step on it is the other
    // way round: 161 characters are one too many, and 3 is a valid status.
    EXPECT_EQ(client.Request(Ioctl::WriteMsg, message, 5), E_INVALIDARG);
    message.submit.userData.textLength = 161;
    EXPECT_EQ(client.Request(Ioctl::SendMsg, message, 0), E_INVALIDARG);
    EXPECT_EQ(client.Request(Ioctl::WriteMsg, message, 3), E_INVALIDARG);
    // A deliver comes from the network and cannot be sent by a client.
    message.type = MessageType::Deliver;
    EXPECT_EQ(client.Request(Ioctl::SendMsg, message, 0), E_INVALIDARG);
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(MessageRequests, OneStatusReportStandsForAllPartsOfAMessageThatWentOut) {
    const AddressRecord party = Address(u"+49 170 1234567");
    const AddressRecord trunk = Address(u"0171", AddressType::Unknown);
    // Part 3 fails, so reference 1 belongs to no message yet and a report for it passes through
    // alone. Once the part has been sent again and got reference 1, the same report stands for
    // 255, 0 and 1.
    SendPart(1, 3, "+CMGS: 255\r\n0\r", party);
    EXPECT_EQ(SendPart(2, 3, "+CMGS: 0\r\n0\r", party), "41");
    EXPECT_EQ(SendPart(3, 3, "+CMS ERROR: 42\r", party), "61");
    EXPECT_THAT(ReferencesReportedFor(StatusReport("01")), ElementsAre(1));

    SendPart(3, 3, "+CMGS: 1\r\n0\r", party);
    // A message to another party is under way at the same time; its report must neither take nor
    // end the parts of the first.
    SendPart(1, 2, "+CMGS: 11\r\n0\r", trunk);
    SendPart(2, 2, "+CMGS: 12\r\n0\r", trunk);
    EXPECT_THAT(ReferencesReportedFor(StatusReport("0C", "04811017")), ElementsAre(11, 12));
    EXPECT_THAT(ReferencesReportedFor(StatusReport("01")), ElementsAre(255, 0, 1));
    // The report has ended the wait, so a second one for the same reference is passed on as it
    // came.
    EXPECT_THAT(ReferencesReportedFor(StatusReport("01")), ElementsAre(1));
}

TEST_F(MessageRequests, TheReportOfAnotherMessageToTheSamePartyStandsForNoParts) {
    const AddressRecord party = Address(u"+49 170 1234567");
    SendPart(1, 2, "+CMGS: 4\r\n0\r", party);
    SendPart(2, 2, "+CMGS: 5\r\n0\r", party);
    // 0x14 is 20, which no part got. The report is passed on and the wait for 5 must survive it.
    EXPECT_THAT(ReferencesReportedFor(StatusReport("14")), ElementsAre(20));
    EXPECT_THAT(ReferencesReportedFor(StatusReport("05")), ElementsAre(4, 5));
    EXPECT_THAT(ReferencesReportedFor(StatusReport("05")), ElementsAre(5));
}

// The report may come in the same read as the reply that gives the reference, even ahead of its final result, or in
// pieces, with a command behind.
TEST_F(MessageRequests, TheReportThatFollowsTheReplyOfALastPartStandsForAllParts) {
    const AddressRecord party = Address(u"+49 170 1234567");
    // The four rows cross two questions: does the report come after or before the final 0, and
    // does it all arrive in one read or one byte at a time?
    for (const auto& [reply, inPieces] : {std::pair{"+CMGS: 5\r\n0\r" + ReportLine("05"), false},
                                          {"+CMGS: 5\r\n0\r" + ReportLine("05"), true},
                                          {"+CMGS: 5\r\n" + ReportLine("05") + "0\r", false},
                                          {"+CMGS: 5\r\n" + ReportLine("05") + "0\r", true}}) {
        SendPart(1, 2, "+CMGS: 4\r\n0\r", party);
        const HRESULT id = client.Request(Ioctl::SendMsg, Part(2, 2, party), 0);
        const HRESULT behind = client.Request(Ioctl::DeleteMsg, DWORD{9});
        // The header adds 6 octets to the 18 of a plain message: 48 bits, one fill bit and 35 bits
        // of text make 84 bits, 11 octets in place of 5.
        modem.Expect("AT+CMGS=24\r").Reply("> \r");
        modem.Next();
        // Cleared before the reply, because the report may already be broadcast while the reply is
        // being read.
        client.Broadcasts();
        if (inPieces) {
            for (const char byte : reply) modem.Send({&byte, 1});
        } else {
            modem.Send(reply);
        }
        EXPECT_THAT(client.Completion(id), SucceedsWith(5));
        // The command behind goes out as usual, which shows that the report was not mistaken for a
        // part of a reply.
        modem.Expect("AT+CMGD=9\r").Ok();
        EXPECT_THAT(client.Completion(behind), Succeeds());
        EXPECT_THAT(ReportedReferences(), ElementsAre(4, 5)) << reply << inPieces;

        // Nothing is left waiting: the next message that gets reference 5 has a report of its own.
        EXPECT_THAT(
            Converse(client.Request(Ioctl::SendMsg, Submit(), 0), "AT+CMGS=18\r", kSubmitPdu, "+CMGS: 5\r\n0\r"),
            SucceedsWith(5));
        modem.Send(ReportLine("05"));
        EXPECT_THAT(ReportedReferences(), ElementsAre(5)) << reply << inPieces;
    }
}

// The references of the parts are the modem's, whatever came between them: 3GPP TS 23.040 clause 9.2.3.6 has it count
// every message that goes out, another client's too. A report of TP-ST 00 (received by the recipient, clause
// 9.2.3.15) of the last part stands for the parts of its message alone.
TEST_F(MessageRequests, TheReportOfALastPartStandsForTheReferencesThatItsPartsGot) {
    const AddressRecord to123 = Address(u"123", AddressType::Unknown);
    // A second client shares the modem, so its messages use up references between the two parts.
    Client other;
    ASSERT_TRUE(other.Open(*library, context));
    MessageRecord single = Submit();
    single.submit.destination = Address(u"456", AddressType::Unknown);
    single.flags = MessageFlag::ReportRequested;

    SendPart(1, 2, "+CMGS: 4\r\n0\r", to123);
    // 21 is a submit that asks for a report but has no header, so it is no part of anything.
    EXPECT_EQ(Send(other, single, "+CMGS: 5\r\n0\r"), "21");
    SendPart(2, 2, "+CMGS: 6\r\n0\r", to123);
    other.Broadcasts();
    // The last part got 6 and the first 4; reference 5 went to the other client's message and must
    // not appear.
    EXPECT_THAT(ReferencesReportedFor(StatusReport("06", "038121F3")), ElementsAre(4, 6));
    // Reports go to each client, so the other one sees the same two.
    EXPECT_THAT(other.Broadcasts(Notify::StatusReport), SizeIs(2));
    EXPECT_THAT(ReferencesReportedFor(StatusReport("05", "038154F6")), ElementsAre(5));

    // A part that the network refused goes again under the modem's next reference, which the refusal may have used.
    SendPart(1, 2, "+CMGS: 7\r\n0\r", to123);
    SendPart(2, 2, "+CMS ERROR: 42\r", to123);
    SendPart(2, 2, "+CMGS: 9\r\n0\r", to123);
    // The gap at 8 shows that the references are remembered as the modem gave them and not counted
    // back from the last.
    EXPECT_THAT(ReferencesReportedFor(StatusReport("09", "038121F3")), ElementsAre(7, 9));

    // A last part that goes first stands for the earlier parts that have gone by the time of its report.
    SendPart(2, 2, "+CMGS: 10\r\n0\r", to123);
    SendPart(1, 2, "+CMGS: 11\r\n0\r", to123);
    // The earlier part is reported first and the part that the report names comes last, whichever
    // number is higher.
    EXPECT_THAT(ReferencesReportedFor(StatusReport("0A", "038121F3")), ElementsAre(11, 10));
}

// Only a last part asks the network for a report; the others go out without the request whatever their records ask.
// So its report stands for the earlier parts also where the client asked only on the last.
TEST_F(MessageRequests, TheReportOfALastPartStandsForEarlierPartsThatDidNotAskForOne) {
    const AddressRecord party = Address(u"+49 170 1234567");
    MessageRecord first = Part(1, 2, party);
    // The report request is left out but the header flag must stay, or the record would not be
    // encoded.
    first.flags = MessageFlag::Header;
    EXPECT_EQ(Send(client, first, "+CMGS: 4\r\n0\r"), "41");
    EXPECT_EQ(SendPart(2, 2, "+CMGS: 5\r\n0\r", party), "61");
    EXPECT_THAT(ReferencesReportedFor(StatusReport("05")), ElementsAre(4, 5));
}

// Stored parts go out in the order that the client sends them (3GPP TS 27.005 clause 3.5.2).
TEST_F(MessageRequests, StoredPartsSentOutOfOrderAreReportedUnderTheirOwnReferences) {
    const AddressRecord party = Address(u"+49 170 1234567");
    WritePart(1, 2, party, 6);
    WritePart(2, 2, party, 7);
    // The last part is stored at 7 and goes first, so it holds reference 4, and the report for 4
    // is the one that counts.
    EXPECT_THAT(Ask("AT+CMSS=7\r", "+CMSS: 4\r\n0\r", Ioctl::SendStoredMsg, 7, 0), SucceedsWith(4));
    EXPECT_THAT(Ask("AT+CMSS=6\r", "+CMSS: 5\r\n0\r", Ioctl::SendStoredMsg, 6, 0), SucceedsWith(5));
    EXPECT_THAT(ReferencesReportedFor(StatusReport("04")), ElementsAre(5, 4));
}

// AT+CMGW writes to the write storage and AT+CMSS sends from it; AT+CMGD deletes from the read storage (3GPP TS 27.005
// clauses 3.5.3, 3.5.2 and 3.5.4).
TEST_F(MessageRequests, ADeletionEndsTheRecordOfAPartOnlyInTheStorageThatItActsOn) {
    WriteTwoPartsWhileReportsAreRead();
    // The deletion acts on entry 7 of "SR", which has nothing to do with the part at 7 of "SM".
    DeleteSevenAndSendTheParts(4, 5);
    EXPECT_THAT(ReferencesReportedFor(StatusReport("05")), ElementsAre(4, 5));

    // Once the storage that the parts are in is read from, also as a tool selects it, a deletion ends the part there:
    // what the modem sends from that place later is another message.
    constexpr DWORD kSendRawCommand = 51;
    // The command is in lower case and comes from a tool, not from the driver's own requests, so
    // the driver must watch the raw text for it whatever its case.
    constexpr std::string_view kSelectSim = "at+cpms=\"SM\"\r";
    EXPECT_THAT(Ask(kSelectSim, kOk, Ioctl::DevSpecific, Pack(kSendRawCommand, test::Text(kSelectSim))), Succeeds());
    DeleteSevenAndSendTheParts(8, 9);
    // Entry 7 of "SM" is now deleted, so what goes out from there under reference 9 is a single
    // message with a report of its own.
    EXPECT_THAT(ReferencesReportedFor(StatusReport("09")), ElementsAre(9));
}

// A modem saves its service centre, message parameters and broadcast types, but not its storages (3GPP TS 27.005
// clause 3.3.4): restarted, it reads and deletes in a default storage that the driver cannot name, which may be the
// parts' own. What it sends from that place later need not be the part.
TEST_F(MessageRequests, AfterARestartADeletionEndsTheRecordOfAPartInWhicheverStorage) {
    WriteTwoPartsWhileReportsAreRead();

    // The banner tells the driver that the modem has restarted, and its start-up commands follow.
    modem.Send("\r\nAT-Command Interpreter ready\r\n");
    // The driver does not choose the storages again, so what it knew about the read storage no
    // longer holds.
    EXPECT_THAT(AnswerSimStartUp(modem), Not(Contains(HasSubstr("+CPMS="))));
    DeleteSevenAndSendTheParts(4, 5);
    // The part at 7 is given up although it may still be there: one report too few for the first
    // part is the price for not claiming a wrong one.
    EXPECT_THAT(ReferencesReportedFor(StatusReport("05")), ElementsAre(5));
}

// TP-MR is one octet (3GPP TS 23.040 clause 9.2.3.6): after 255 the modem's count comes round to 0.
TEST_F(MessageRequests, TheReferencesOfTheEarlierPartsComeRoundPast255) {
    const AddressRecord party = Address(u"+49 170 1234567");
    SendPart(1, 3, "+CMGS: 254\r\n0\r", party);
    SendPart(2, 3, "+CMGS: 255\r\n0\r", party);
    SendPart(3, 3, "+CMGS: 0\r\n0\r", party);
    EXPECT_THAT(ReferencesReportedFor(StatusReport("00")), ElementsAre(254, 255, 0));
}

// References repeat, so a reference that comes again belongs to the newest message. The second
// half does the same with a stored message.
TEST_F(MessageRequests, ANewSendThatGetsTheReferenceEndsTheWaitOnIt) {
    const AddressRecord party = Address(u"+49 170 1234567");
    SendPart(2, 2, "+CMGS: 5\r\n0\r", party);
    EXPECT_THAT(Converse(client.Request(Ioctl::SendMsg, Submit(), 0), "AT+CMGS=18\r", kSubmitPdu, "+CMGS: 5\r\n0\r"),
                SucceedsWith(5));
    EXPECT_THAT(ReferencesReportedFor(StatusReport("05")), ElementsAre(5));
    SendPart(3, 3, "+CMGS: 7\r\n0\r", party);
    EXPECT_THAT(Ask("AT+CMSS=2\r", "+CMSS: 7\r\n0\r", Ioctl::SendStoredMsg, 2, 0), SucceedsWith(7));
    EXPECT_THAT(ReferencesReportedFor(StatusReport("07")), ElementsAre(7));
}

// TP-ST 0x20 to 0x3F: the centre is still trying, and the final report follows (3GPP TS 23.040 clause 9.2.3.15).
TEST_F(MessageRequests, OnlyAFinalStatusEndsTheWaitForTheReportOfALastPart) {
    const auto sendAllParts = [&](const AddressRecord& party) {
        SendPart(1, 3, "+CMGS: 3\r\n0\r", party);
        SendPart(2, 3, "+CMGS: 4\r\n0\r", party);
        SendPart(3, 3, "+CMGS: 5\r\n0\r", party);
    };
    const AddressRecord party = Address(u"+49 170 1234567");
    // The codes are the edges of the range 20 to 3F and some between, both named and unnamed ones.
    for (const std::string_view status : {"20", "21", "25", "26", "2F", "30", "3F"}) {
        sendAllParts(party);
        client.Broadcasts();
        // Two interim reports and a final one arrive in one read. Each stands for the parts 3, 4
        // and 5, which makes nine broadcasts.
        modem.Send(ReportLine("05", status) + ReportLine("05", status) + ReportLine("05"));
        const auto reports = client.Broadcasts(Notify::StatusReport);
        ASSERT_THAT(reports, SizeIs(9)) << status;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const StatusReportFields& report = reports[i].As<MessageRecord>().statusReport;
            EXPECT_EQ(report.reference, 3 + i % 3) << status;
            // Only the last three of the nine carry the final status.
            EXPECT_EQ(report.status == DeliveryStatus::Received, i >= 6) << status;
        }
        // The final status has ended the wait, so a further report counts for reference 5 alone.
        modem.Send(ReportLine("05"));
        EXPECT_THAT(ReportedReferences(), ElementsAre(5)) << status;
    }
    // These lie on both sides of the range, 1F just below it and 40 just above. Failures end the
    // wait too.
    for (const std::string_view status : {"00", "01", "1F", "40", "4F", "60", "7F"}) {
        sendAllParts(party);
        client.Broadcasts();
        modem.Send(ReportLine("05", status));
        EXPECT_THAT(ReportedReferences(), ElementsAre(3, 4, 5)) << status;
        modem.Send(ReportLine("05", status));
        EXPECT_THAT(ReportedReferences(), ElementsAre(5)) << status;
    }
}

// Only the last part asks for a report when it is written, as when it is sent.
TEST_F(MessageRequests, PartsSentFromStorageAreReportedAsPartsSentDirectly) {
    const AddressRecord party = Address(u"+49 170 1234567");
    // Unlike WritePart this checks the command, where 2 stands for a stored message that was not
    // sent, and gives back the first octet of the TPDU.
    const auto write = [&](BYTE number, std::string_view reply) {
        const HRESULT id = client.Request(Ioctl::WriteMsg, Part(number, 2, party), MessageStatus::StoredUnsent);
        modem.Expect("AT+CMGW=24,2\r").Reply("> \r");
        const std::string pdu = modem.Next();
        modem.Reply(reply);
        client.Completion(id);
        return pdu.substr(2, 2);
    };
    EXPECT_EQ(write(1, "+CMGW: 1\r\n0\r"), "41");
    EXPECT_EQ(write(2, "+CMGW: 2\r\n0\r"), "61");
    EXPECT_THAT(Ask("AT+CMSS=1\r", "+CMSS: 4\r\n0\r", Ioctl::SendStoredMsg, 1, 0), SucceedsWith(4));
    client.Broadcasts();
    // The report comes in the same read as the reply that gives the reference, so the driver must
    // have linked the two before it looks at the report.
    EXPECT_THAT(Ask("AT+CMSS=2\r", "+CMSS: 5\r\n0\r" + ReportLine("05"), Ioctl::SendStoredMsg, 2, 0), SucceedsWith(5));
    EXPECT_THAT(ReportedReferences(), ElementsAre(4, 5));

    // A stored message can be sent again; once it is deleted, what another write puts there is another message.
    EXPECT_THAT(Ask("AT+CMSS=1\r", "+CMSS: 6\r\n0\r", Ioctl::SendStoredMsg, 1, 0), SucceedsWith(6));
    // Sending again gives both parts new references, and the report for 7 must find 6 and not the
    // 4 of the first time.
    EXPECT_THAT(Ask("AT+CMSS=2\r", "+CMSS: 7\r\n0\r", Ioctl::SendStoredMsg, 2, 0), SucceedsWith(7));
    EXPECT_THAT(ReferencesReportedFor(StatusReport("07")), ElementsAre(6, 7));
    EXPECT_THAT(Ask("AT+CMGD=2\r", kOk, Ioctl::DeleteMsg, 2), Succeeds());
    EXPECT_THAT(Ask("AT+CMSS=2\r", "+CMSS: 9\r\n0\r", Ioctl::SendStoredMsg, 2, 0), SucceedsWith(9));
    EXPECT_THAT(ReferencesReportedFor(StatusReport("09")), ElementsAre(9));
    // The last part is put at index 2 again, so that the plain message written there next, with no
    // deletion between, has something to replace.
    write(2, "+CMGW: 2\r\n0\r");
    EXPECT_THAT(Converse(client.Request(Ioctl::WriteMsg, Submit(), MessageStatus::StoredUnsent), "AT+CMGW=18,2\r",
                         kSubmitPdu, "+CMGW: 2\r\n0\r"),
                SucceedsWith(2));
    EXPECT_THAT(Ask("AT+CMSS=2\r", "+CMSS: 11\r\n0\r", Ioctl::SendStoredMsg, 2, 0), SucceedsWith(11));
    EXPECT_THAT(ReferencesReportedFor(StatusReport("0B")), ElementsAre(11));
}

TEST_F(MessageRequests, WritingAndDeletingAreBroadcastOnlyWhenTheModemAccepts) {
    EXPECT_THAT(Converse(client.Request(Ioctl::WriteMsg, Submit(), MessageStatus::StoredUnsent), "AT+CMGW=18,2\r",
                         kSubmitPdu, "+CMGW: 4\r\n0\r"),
                SucceedsWith(4));
    // The refused deletion of entry 3 must leave no broadcast, so the list below has the two
    // entries for 4 and nothing else.
    EXPECT_THAT(Ask("AT+CMGD=3\r", "+CMS ERROR: 321\r", Ioctl::DeleteMsg, 3), FailsWith(Error::InvalidIndex));
    EXPECT_THAT(Ask("AT+CMGD=4\r", kOk, Ioctl::DeleteMsg, 4), Succeeds());
    EXPECT_THAT(client.Broadcasts(),
                ElementsAre(Carries(Notify::MessageStored, 4), Carries(Notify::MessageDeleted, 4)));
}

TEST_F(MessageRequests, AnOperatorHasRejectionsCountAsNotImplemented) {
    Set(Key::Driver, "EnableCauseNoCLIEM", 1U);
    // The driver is started again after the setting has been made, so that it runs with it from
    // the beginning.
    Start();
    // Cause 21 is treated as if the modem had answered +CME ERROR: 69, and the client sees the
    // result of that error.
    EXPECT_THAT(Ask("AT+CMGD=3\r", "+CMS ERROR: 21\r", Ioctl::DeleteMsg, 3), FailsWith(0x8100064C));
    EXPECT_THAT(Journal(Kind::Debug), Contains("[D:RIL] [RIL] CMS ERROR: 21 workaround as +CME ERROR: 69"));
}

TEST_F(MessageRequests, TheStatusOfAStoredMessageTellsItsDirection) {
    // Each reply is the header line, the PDU and the final 0, so the cases differ only in what
    // stands between.
    const auto read = [&](const std::string& reply) {
        return Ask("AT+CMGR=2\r", reply + "\r\n0\r", Ioctl::ReadMsg, 2);
    };
    const std::string deliver = kCentre + Deliver{}.Hex();

    const auto received = read("\r\n+CMGR: 1,\"Ann\",24\r\n" + deliver).As<MessageInSimRecord>();
    // The status in the record is one more than the modem's, so 1 becomes 2. The size 2772 is the
    // 2756 octets of the message and 16 more.
    EXPECT_EQ(Pack(received.cbSize, received.params, received.status), Pack(2772, 6, 2));
    EXPECT_EQ(TextOf(received.message.deliver.originator), u"491701234567");

    // Status 2 is a stored message that was not sent, so the same parser must read the PDU as
    // outgoing.
    const auto unsent = read("+CMGR: 2,,18\r\n000100" + kParty + "0000" + kHello).As<MessageInSimRecord>();
    EXPECT_EQ(Pack(unsent.status, unsent.message.type), Pack(3, 0x20001));

    // The first header calls a deliver an outgoing message and the second is one octet too long.
    // The third is 24 more than 0x80000000: doubled in 32 bits it becomes 48, the right number of
    // digits, so the length must be checked without wrapping.
    for (const char* header : {"+CMGR: 2,,24", "+CMGR: 1,,25", "+CMGR: 1,,2147483672"}) {
        EXPECT_THAT(read(header + ("\r\n" + deliver)), FailsWith(E_FAIL)) << header;
    }
    // Here the length is right, but the last digit is no hexadecimal digit.
    EXPECT_THAT(read("+CMGR: 1,,24\r\n" + kCentre + Deliver{.data = "05E8329BFD0G"}.Hex()), FailsWith(E_FAIL));
}

TEST_F(MessageRequests, AStoredMessageIsReadWithoutATimeThatNamesNoRealTime) {
    const std::string february30 = "02200321436500";
    const auto read = [&](const std::string& stamp) {
        const std::string deliver = kCentre + Deliver{.time = stamp}.Hex();
        return Ask("AT+CMGR=2\r", "+CMGR: 1,,24\r\n" + deliver + "\r\n0\r", Ioctl::ReadMsg, 2).As<MessageInSimRecord>();
    };
    // 30 February, a zone of the digits 10 and 0, a zone of 70 quarters west
    for (const std::string& stamp : {february30, std::string("021010214365A0"), std::string("0210102143650F")}) {
        const auto received = read(stamp);
        // Compared with a full deliver only bit 0x40 for the time is missing; the message itself
        // must stay readable.
        EXPECT_EQ(Pack(received.params, received.message.params), Pack(6, 0x09000A0F)) << stamp;
        EXPECT_EQ(received.message.deliver.centreTime, CalendarTime{}) << stamp;
        EXPECT_EQ(HexOf(received.message.deliver.userData.text, 5), "E8329BFD06") << stamp;
    }
    // The last octet 0A is minus 20 quarters, 5 hours west, so 12:34:56 becomes 17:34:56. It shows
    // that a valid western zone is still taken.
    EXPECT_EQ(read("0210102143650A").message.deliver.centreTime, (CalendarTime{2020, 1, 0, 1, 17, 34, 56}));

    // An absolute validity period is a time stamp too.
    const std::string submit = "001900" + kParty + "0000" + february30 + kHello;
    // The length 25 is the 18 of a plain message and 7 octets for the time stamp.
    const auto unsent =
        Ask("AT+CMGR=3\r", "+CMGR: 2,,25\r\n" + submit + "\r\n0\r", Ioctl::ReadMsg, 3).As<MessageInSimRecord>();
    // The format still says absolute while the bit 0x8000 for the period is gone, so a reader must
    // go by the bit and not by the format.
    EXPECT_EQ(Pack(unsent.params, unsent.message.params, unsent.message.submit.validityFormat),
              Pack(6, 0x09004A27, ValidityFormat::Absolute));
    EXPECT_EQ(unsent.message.submit.validity, CalendarTime{});
}

TEST_F(MessageRequests, AStoredPduOfDigitsAloneIsNoResultCodeHoweverItIsSplit) {
    // Result codes are plain numbers here, and 0 is success. A PDU without letters is a line of
    // digits too, so a piece of it that ends in 0 could pass for the end of the reply.
    const std::string tpdu = Deliver{.originator = "04812143", .data = "00"}.Hex();
    // The TPDU is 15 octets: first octet, 4 for the address, protocol, coding, 7 for the time and
    // an empty length.
    const HRESULT id = client.Request(Ioctl::ReadMsg, 2);
    modem.Expect("AT+CMGR=2\r");
    // Byte by byte each beginning of the line is seen on its own once, and none of them may
    // complete the request.
    for (const char byte : "+CMGR: 0,,15\r\n00" + tpdu + "\r\n") modem.Send({&byte, 1});
    modem.Reply("0\r");
    EXPECT_EQ(TextOf(client.Completion(id).As<MessageInSimRecord>().message.deliver.originator), u"1234");
}

TEST_F(MessageRequests, AStorageThatIsNotReportedRepeatsTheOneBefore) {
    const auto options = [&](const std::string& storages) {
        return Ask("AT+CSMS?;+CPMS?\r", "+CSMS: 1,1,0,1\r\n\r\n+CPMS: " + storages + "\r\n0\r",
                   Ioctl::GetMsgServiceOptions);
    };
    EXPECT_THAT(options(R"("SM",1,20,"ME",2,30,"SR",3,40)"),
                SucceedsWith(52, 0x7FF, 2, 0x50000, 2, 1, 20, 0, 2, 30, 3, 3, 40));
    // The third storage is not in the reply, so its name and both counts are those of the second.
    // The size 52 is 13 fields, the last nine being the three storages.
    EXPECT_THAT(options(R"("SM",1,20,"BM",2,30)"), SucceedsWith(52, 0x7FF, 2, 0x50000, 2, 1, 20, 1, 2, 30, 1, 2, 30));
    // A storage without its total is an incomplete reply, not one that was left out, and fails.
    EXPECT_THAT(options(R"("SM",1)"), FailsWith(E_FAIL));
}

TEST_F(MessageRequests, OnlyTheOptionsThatAreMarkedAreSet) {
    // Both storages are filled in from the start, so a command that leaves one out proves that
    // params and not the content decides.
    MsgServiceOptionsRecord options{.service = MessageService::Phase2Plus,
                                    .read = {MessageStorage::Sim},
                                    .receive = {MessageStorage::StatusReports}};
    for (const auto& [params, command] :
         {std::pair{0x1, "AT+CSMS=1\r"}, {0x5, "AT+CSMS=1;+CPMS=\"SM\",,\r"}, {0x100, "AT+CPMS=,,\"SR\"\r"}}) {
        options.params = params;
        EXPECT_THAT(Ask(command, kOk, Ioctl::SetMsgServiceOptions, options), Succeeds());
    }
    // Three requests were accepted but two changed a storage, and only those are broadcast, each
    // with just the storage that was set.
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::MessageStorageChanged, 20, 1, 2, 0, 0),
                                                 Carries(Notify::MessageStorageChanged, 20, 4, 0, 0, 3)));
    // A bit that this request does not support is refused before anything goes to the modem.
    options.params = 0x20;
    EXPECT_EQ(client.Request(Ioctl::SetMsgServiceOptions, options), E_INVALIDARG);
}

TEST_F(MessageRequests, TheServiceCentreIsReadAndSetUnlessTheOperatorForbidsIt) {
    const MsgConfigRecord config{.params = 1, .serviceCentre = Address(u"49172")};
    // Type 145 is 0x91, an international number. The plus is dropped from the address when read
    // and the type alone carries it when written.
    EXPECT_THAT(Ask("AT+CSCA?\r", "+CSCA: \"+49172\",145\r\n0\r", Ioctl::GetMsgConfig), SucceedsWith(config));
    EXPECT_THAT(Ask("AT+CSCA=\"49172\",145;+CSAS\r", kOk, Ioctl::SetMsgConfig, config), Succeeds());
    // Nothing is marked in this record, so only +CSAS, which saves the settings, is left of the
    // command.
    EXPECT_THAT(Ask("AT;+CSAS\r", kOk, Ioctl::SetMsgConfig, MsgConfigRecord{}), Succeeds());
    // A marked but empty centre is refused, as it would wipe the setting in the modem.
    EXPECT_EQ(client.Request(Ioctl::SetMsgConfig, MsgConfigRecord{.params = 1}), E_INVALIDARG);

    Set(Key::Driver, "DisallowSCAModify", 1U);
    // The client is told that all went well although nothing is sent, so it cannot tell from the
    // result that the setting was held back.
    EXPECT_THAT(client.Completion(client.Request(Ioctl::SetMsgConfig, config)), Succeeds());
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(MessageRequests, TheBroadcastConfigurationIsRead) {
    const auto read = [&](const std::string& values) {
        return Ask("AT+CSCB?\r", "+CSCB: " + values + "\r\n0\r", Ioctl::GetCellBroadcastMsgConfig);
    };
    // The size is 16 and 8 for each range. A single channel 0 becomes the range 0 to 0. Codings 0
    // to 2 give the bits 0xE and 32 gives 0x10000, while 99 has no bit and is skipped.
    EXPECT_THAT(read(R"(0,"0,50-60","0-2,32,99")"), SucceedsWith(32, 7, 0x1000E, 1, 0, 0, 50, 60));
    // Empty lists are not the same as missing ones: empty languages are reported as a mask of
    // their own, and in the next case, where the list is missing, params loses the bit for it.
    EXPECT_THAT(read(R"(1,"","")"), SucceedsWith(16, 7, 0x1FFFFF, 0));
    EXPECT_THAT(read(R"(0,"7")"), SucceedsWith(24, 5, 0, 1, 7, 7));
    // An unknown mode and a list that ends in a comma are refused, so no half-read list reaches
    // the client.
    for (const char* values : {R"(2,"","")", R"(0,"1,","")", R"(0,"1","2,")"}) {
        EXPECT_THAT(read(values), FailsWith(E_FAIL)) << values;
    }
}

TEST_F(MessageRequests, TheBroadcastConfigurationIsSetWholeOrNotAtAll) {
    constexpr Ioctl kSet = Ioctl::SetCellBroadcastMsgConfig;
    // Languages 0x5 are the bits 1 and 4, which stand for the codings 15 and 1.
    EXPECT_THAT(Ask("AT+CSCB=0,\"0,50-60\",\"15,1\";+CSAS\r", kOk, kSet, 32, 7, 0x5, 1, 0, 0, 50, 60), Succeeds());
    EXPECT_THAT(Ask("AT+CSCB=0,,\"\";+CSAS\r", kOk, kSet, 16, 6, 0x1FFFF, 1), Succeeds());
    // With broadcasts switched off the channels are not sent, although the record has some.
    EXPECT_THAT(Ask("AT+CSCB=1;+CSAS\r", kOk, kSet, 24, 7, 1, 0, 5, 5), Succeeds());

    // Each range is two numbers, its first and its last channel, so 53 ranges are 106 values.
    const auto channels = [](std::size_t count) { return Blob::OfArray(std::vector<DWORD>(2 * count, 4370)); };
    // In this order: one range too many, no mode marked, a size that promises a range which is not
    // there, and a size smaller than the fixed fields. An empty request fails with another error.
    EXPECT_EQ(client.Request(kSet, 16 + 53 * 8, 5, 0, 1, channels(53)), E_INVALIDARG);
    EXPECT_EQ(client.Request(kSet, 16, 3, 0, 1), E_INVALIDARG);
    EXPECT_EQ(client.Request(kSet, 24, 5, 0, 1), E_INVALIDARG);
    EXPECT_EQ(client.Request(kSet, 8, 5, 0, 1), E_INVALIDARG);
    EXPECT_EQ(client.Request(kSet), E_FAIL);
    EXPECT_TRUE(modem.IsSilent());

    client.Request(kSet, 16 + 52 * 8, 5, 0, 1, channels(52));
    // Each range has equal ends and is written as one number: 52 times 4 digits and 51 commas are
    // 259 characters, between 11 in front and 8 behind.
    EXPECT_THAT(modem.Next(), SizeIs(11 + 259 + 8));
}

TEST_F(MessageRequests, BroadcastSettingsForAllLanguagesAreWrittenBackForAllLanguages) {
    const Record read = Ask("AT+CSCB?\r", "+CSCB: 0,\"\",\"\"\r\n0\r", Ioctl::GetCellBroadcastMsgConfig);
    EXPECT_THAT(read, SucceedsWith(16, 7, BroadcastLanguage::AllReported, 1));
    // The record goes back as it was read. The mask for all languages must become an empty list
    // again, or the modem would be limited to the languages that the driver has a bit for.
    EXPECT_THAT(Ask("AT+CSCB=0,\"\",\"\";+CSAS\r", kOk, Ioctl::SetCellBroadcastMsgConfig, read.data), Succeeds());
}

// The tables are read from a file that the registry names, so each test sets keys and a temporary
// file and then asks for the list.
class LanguageTables : public RunningDriverTest {
protected:
    // The path is removed even if a test never wrote it, which is no error.
    ~LanguageTables() override { std::filesystem::remove(m_path); }

    Record List() { return client.Completion(client.Request(Ioctl::GetSMSNLTableList)); }

    NLTableRecord Read(const std::string& content) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the driver opens it.
        std::ofstream(m_path) << content;
        Set(kKey, "NumOfLanguages", 1U);
        Set(kKey + "\\1", "NLTableURI", m_path.u16string());
        return List().As<NLTableRecord>();
    }

    static std::string Values(int count) {
        std::string values;
        // The values count up from 0x100, so a table entry shows its own position. Every eighth is
        // followed by CR and LF, so a table runs over several lines.
        for (int i = 0; i < count; ++i) values += Format("0x%04x%s", 0x100 + i, i % 8 == 7 ? "\r\n" : " ");
        return values;
    }

    const std::string kKey = R"(HKEY_LOCAL_MACHINE\Comm\Cellular\Ril\SMS\NLTables)";

private:
    // The process id in the name keeps runs at the same time from using one file.
    std::filesystem::path m_path = std::filesystem::temp_directory_path() / Format("vantor-tables-%d.txt", getpid());
};

TEST_F(LanguageTables, ThereIsARecordForEveryLanguageThatTheRegistryCounts) {
    // Without the key the error is the one for a file not found.
    EXPECT_THAT(List(), FailsWith(0x80070002));
    Set(kKey, "NumOfLanguages", 0U);
    EXPECT_THAT(List(), FailsWith(E_FAIL));
    // The count is taken from the registry as it is, and an absurd one must end in a refusal and
    // not in a crash.
    Set(kKey, "NumOfLanguages", 0xFFFFFFFFU);
    EXPECT_THAT(List(), FailsWith(E_OUTOFMEMORY));

    Set(kKey, "NumOfLanguages", 3U);
    // The name of the key is the language number, of which one octet is kept: 300 less 256 is 44.
    Set(kKey + "\\300", "LocalePrimaryLanguage", 0x1FU);
    Set(kKey + "\\300", "NLTableURI", u"/no/such/file");
    Set(kKey + "\\abc", "LocalePrimaryLanguage", 1U);
    // Three records come back for a count of three, though only one key is usable: "abc" is no
    // number. The missing file does not spoil the record; it merely has no tables.
    EXPECT_THAT(List(), SucceedsWith(NLTableRecord{1572, 3, 44, 0, 0x1F}, NLTableRecord{}, NLTableRecord{}));
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(LanguageTables, OnlyASectionThatIsThereInFullCountsAsLoaded) {
    // A decoding table needs its 128 values, and an encoding table starts with its number of
    // pairs, so 129 takes 258 values. The section SSEncode comes twice and the first one counts.
    const NLTableRecord all = Read("# Turkish\r\n\r\nLSDecode\r\n" + Values(128) + "SSDecode\n" + Values(128) +
                                   "LSEncode\n129\n" + Values(258) + "\nSSEncode\n2\na b\nc d\nSSEncode\n1\ne f\n");
    // Each loaded section has a bit, and four of them with the language number make 0x3D.
    EXPECT_EQ(all.params, 0x3DU);
    EXPECT_EQ(Pack(all.lockingDecode[0], all.singleDecode[127], all.singleDecode[128]),
              Pack(u'\x100', u'\x17F', u'\0'));
    EXPECT_EQ(Pack(all.lockingEncodeCount, all.singleEncodeCount), Pack(129, 2));
    // Numbers are hexadecimal with or without 0x, so the second pair, c and d, is 12 and 13.
    EXPECT_THAT(all.singleEncode[1], ElementsAre(0xC, 0xD));

    // 127 values are one short, and 130 pairs are one more than the 129 accepted above, so only
    // the last section is marked.
    EXPECT_EQ(Read("LSDecode\n" + Values(127) + "\nLSEncode\n130\n" + Values(260) + "\nSSEncode\n1\n1 2").params,
              0x21U);
    const NLTableRecord cut = Read("SSEncode\n2\n1 2\n3");
    // The file ends in the middle of the second pair. Not even the first pair counts then, and the
    // number stays 0.
    EXPECT_EQ(Pack(cut.params, cut.singleEncodeCount), Pack(1, 0));
}

}  // namespace
}  // namespace vantor::test::sms
