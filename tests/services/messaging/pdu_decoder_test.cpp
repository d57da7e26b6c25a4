/*
 * Feeds hand-made hex PDUs to ParseMessagePDU and ParseCellBroadcastPDU and compares the records
 * that come out, field by field. The short messages pass through Incoming, Outgoing or Decode,
 * which fix the direction and say whether a service centre stands in front; a refused PDU is an
 * empty optional. Most tests are tables of one field in many forms, laid into a PDU that is
 * otherwise sound, so that a failure points at that field. Two things live outside the records:
 * the pending voice mail count, which decoding a header replaces, and the global switches and
 * settings that some tests change.
 */
#include <cctype>
#include <random>

#include "core/switches.h"
#include "samples.h"
#include "services/messaging/broadcast_page.h"
#include "services/messaging/pdu.h"
#include "services/messaging/voice_mail_count.h"
#include "support/phone.h"
#include "support/record.h"

namespace vantor::test::sms {
namespace {

using PduDecoder = PlatformTest;
using BroadcastPage = PlatformTest;

// Without a second argument the hex must begin with the first octet of the TPDU;
// ServiceCentreField::Present makes the parser read a centre ahead of it.
std::optional<MessageRecord> Incoming(const std::string& hex, ServiceCentreField centre = ServiceCentreField::Absent) {
    return ParseMessagePDU(hex, MessageDirection::Incoming, centre);
}

std::optional<MessageRecord> Outgoing(const std::string& hex) {
    return ParseMessagePDU(hex, MessageDirection::Outgoing, ServiceCentreField::Absent);
}

// Calling value() on a refused PDU throws, so a test that uses this helper fails at once and does
// not go on to compare empty fields.
DeliverFields Decode(const Deliver& pdu) {
    return Incoming(pdu.Hex()).value().deliver;
}

TEST_F(PduDecoder, ADeliverFillsEveryField) {
    const MessageRecord message = Incoming(kCentre + Deliver{.first = "A0"}.Hex(), ServiceCentreField::Present).value();
    EXPECT_EQ(message.cbSize, 2756U);
    EXPECT_EQ(message.params, 0x09000A4FU);
    EXPECT_EQ(Raw(message.type), 0x10001U);
    // Three flags come from A0 although it sets two bits: bit 2, TP-MMS, is active when clear and
    // then means that more messages are waiting.
    EXPECT_EQ(message.flags, 0x13U);
    EXPECT_EQ(Pack(message.serviceCentre), Pack(Address(u"491722270041")));
    EXPECT_EQ(Pack(message.deliver.originator), Pack(Address(u"491701234567")));
    EXPECT_EQ(message.deliver.centreTime, (CalendarTime{2020, 1, 0, 1, 12, 34, 56, 0}));
    EXPECT_EQ(Pack(message.deliver.userData), Pack(Submit().submit.userData));

    // The service centre counts octets: its filler is there only to be skipped.
    EXPECT_EQ(TextOf(Incoming("0591947122F2" + Deliver{}.Hex(), ServiceCentreField::Present).value().serviceCentre),
              u"4917222");

    // The centre may also be plain digits behind a plus, with no length and no separator before
    // the TPDU. The text length of 5 shows that the split fell in the right place.
    const auto textCentre = Incoming("+49172227004" + Deliver{}.Hex(), ServiceCentreField::Present).value();
    EXPECT_EQ(Pack(textCentre.serviceCentre), Pack(Address(u"49172227004")));
    EXPECT_EQ(textCentre.deliver.userData.textLength, 5U);
}

// An address is a count of semi-octets, a type octet and the swapped digits. In 07A8BADC1EF2 the
// count is 7, A8 gives type 2 and plan 4, and BA DC 1E F2 reads A B C D E 1 2, which is *#abc12.
// Alphanumeric names are packed 7-bit text, so their count must be turned into characters: 0D is
// 13 semi-octets or 52 bits, room for 7 characters, while 0E is 56 bits and gives 8.
TEST_F(PduDecoder, Addresses) {
    const struct {
        std::string field;
        DWORD params, type, plan;
        std::u16string text;
    } cases[] = {
        {"07A8BADC1EF2", 7, 2, 4, u"*#abc12"},
        {"028521", 7, 0, 0, u"12"},  // an unknown plan
        {"02B121", 5, 3, 0, u"12"},
        {"0081", 0, 0, 0, u""},
        {"09D0E8329BFD06", 5, 5, 0, u"hello"},
        {"05D041E110", 5, 5, 0, u"ABC"},              // a length that was rounded down
        {"0DD031D98C56B3DD00", 5, 5, 0, u"1234567"},  // the spare bits are no '@'
        {"0ED031D98C56B3DD70", 5, 5, 0, u"12345678"},
        {"0BD0404D64D35000", 5, 5, 0, u"Ambrel"},
        {"03814321", 7, 0, 1, u"341"},  // the filler need not be F
        {"038143F1", 7, 0, 1, u"341"},
        {"FF91" + std::string(256, '1'), 7, 1, 1, std::u16string(255, u'1')},  // the longest fits the record
    };
    for (const auto& [field, params, type, plan, text] : cases) {
        const AddressRecord address = Decode({.originator = field}).originator;
        // The size 528 is four fields of 4 octets and 256 UTF-16 units, hence 255 digits and a
        // terminator at most. Params is 5 instead of 7 where the type of number has no plan.
        EXPECT_EQ(Pack(address.cbSize, address.params, address.type, address.plan), Pack(528, params, type, plan))
            << field;
        EXPECT_EQ(TextOf(address), text) << field;
    }
}

TEST_F(PduDecoder, ProtocolIdsAndStatusesBecomeIndexes) {
    // Several octets share an index, so the index does not always lead back to the octet: 1F and
    // BF both become 1, and 2E and C0, which have no index of their own, become 0.
    for (const auto& [octet, index] : {std::pair{"1F", 1U},
                                       {"BF", 1},
                                       {"20", 2},
                                       {"2E", 0},
                                       {"32", 18},
                                       {"38", 19},
                                       {"47", 34},
                                       {"5F", 35},
                                       {"7F", 38},
                                       {"C0", 0}}) {
        EXPECT_EQ(Raw(Decode({.protocol = octet}).protocolId), index) << octet;
    }
    // This is a status report up to its last mandatory octet: first octet, reference, recipient
    // and two time stamps. Adding one octet completes it with a status.
    const std::string head = "0601" + kParty + kNoon + kNoon;
    // Statuses without a name of their own fall into one index for their range, 26 to 33 here, so
    // a report with an unfamiliar status is still delivered.
    for (const auto& [octet, index] : {std::pair{"00", 1U},
                                       {"25", 9},
                                       {"60", 10},
                                       {"49", 25},
                                       {"03", 26},
                                       {"26", 27},
                                       {"4A", 28},
                                       {"6F", 29},
                                       {"10", 30},
                                       {"30", 31},
                                       {"5F", 32},
                                       {"7F", 33}}) {
        EXPECT_EQ(Raw(Incoming(head + octet).value().statusReport.status), index) << octet;
    }
    // A status with its top bit set lies outside those ranges and makes the parser refuse the
    // whole report.
    EXPECT_FALSE(Incoming(head + "80"));
}

TEST_F(PduDecoder, DataCodingsWithTheReservedOnesAsTheDefaultAlphabet) {
    // params, type, flags, class, alphabet, indication
    const std::pair<std::string, std::array<DWORD, 6>> cases[] = {
        {"00", {0x09, 1, 0, 0, 1, 0}}, {"36", {0x0F, 1, 1, 3, 2, 0}}, {"0C", {0x09, 1, 0, 0, 1, 0}},
        {"58", {0x0D, 1, 0, 1, 3, 0}}, {"98", {0x09, 1, 0, 0, 1, 0}}, {"C8", {0x1B, 2, 6, 0, 1, 1}},
        {"D1", {0x1B, 2, 0, 0, 1, 2}}, {"EB", {0x1B, 2, 2, 0, 3, 4}}, {"F5", {0x0D, 3, 0, 2, 2, 0}},
    };
    // Each octet is taken apart by its group. 36 is 0011 0110: compressed gives flag 1, class 2
    // gives index 3 and 8-bit data gives alphabet 2. C8 is 1100 1000: an active voice mail
    // indication whose message is to be discarded, hence flags 6 and indication 1.
    for (const auto& [octet, fields] : cases) {
        // The empty user data keeps the alphabet under test from changing how much data the PDU
        // needs. Of the eight fields in 32 octets the last, the language, stays 0 for a short
        // message.
        EXPECT_EQ(Pack(Decode({.coding = octet, .data = "00"}).coding), Pack(32, fields, 0)) << octet;
    }
}

TEST_F(PduDecoder, TimeStampsBecomeUtc) {
    const auto utc = [](const char* stamp) { return Decode({.time = stamp}).centreTime; };
    // The digits are swapped in each octet and the zone counts quarters of an hour. 23 reads 32,
    // or 8 hours east, so 05:00 on 1 January becomes 21:00 on the day before.
    EXPECT_EQ(utc("02101050000023"), (CalendarTime{2019, 12, 0, 31, 21}));
    // The sign of the zone is the top bit of its first digit: 4A reads as minus 24 quarters, 6
    // hours west, so 12:00 becomes 18:00.
    EXPECT_EQ(utc("0210102100004A"), (CalendarTime{2020, 1, 0, 1, 18}));
    // The two-digit year changes century between 90 and 91.
    EXPECT_EQ(utc("09101000000000").year, 2090);
    EXPECT_EQ(utc("19101000000000").year, 1991);
    // 29 February 2021 does not exist. The message is still accepted, but its time is left empty
    // and bit 0x40 of params is not set.
    const MessageRecord leapDayOfNoLeapYear = Incoming(Deliver{.time = "12209200000000"}.Hex()).value();
    EXPECT_EQ(leapDayOfNoLeapYear.params, 0x09000A0EU);
    EXPECT_EQ(leapDayOfNoLeapYear.deliver.centreTime, CalendarTime{});

    // With the switch off the zone in the stamp is ignored and the phone's own offset counts:
    // 12:00 less 90 minutes is 10:30, where the zone +8 would have given 04:00.
    platform::SetUtcOffset(90min);
    g_switches.TrustTimeZoneField = 0;
    EXPECT_EQ(utc("02101021000023"), (CalendarTime{2020, 1, 0, 1, 10, 30}));
    // The switch is a global, so the test puts its value back by hand.
    g_switches.TrustTimeZoneField = 1;
}

TEST_F(PduDecoder, TheTextBehindAHeaderStartsAtBitZero) {
    const struct {
        std::string coding, data, header;
        DWORD length;
        std::string text;
    } cases[] = {
        {"00", "0C0500032A0303D06536FB0D", "00032A0303", 5, "E8329BFD0600"},
        {"00", "0D060804002A0201E8329BFD06", "0804002A0201", 5, "E8329BFD0600"},
        {"04", "050270004142", "7000", 2, "414200000000"},
        {"08", "080270000041004299", "7000", 2, "004100420000"},
        {"04", "03034142", "", 0, "000000000000"},  // the header is longer than the data
        {"00", "0706000000000000", "000000000000", 0, "000000000000"},
        {"00", "00", "", 0, "000000000000"},
    };
    // A header of 5 octets takes 6 with its length, 48 bits, and one fill bit brings the text to a
    // septet boundary. So 7 of the 12 septets are gone and 5 characters are left, which the
    // decoder shifts down to bit 0. The header of 6 octets ends on a boundary and needs no fill.
    // In the UCS-2 row 5 octets follow the header: two characters, and the odd octet is dropped.
    for (const auto& [coding, data, header, length, text] : cases) {
        const MessageRecord message = Incoming(Deliver{.first = "44", .coding = coding, .data = data}.Hex()).value();
        const UserData& read = message.deliver.userData;
        EXPECT_EQ(HexOf(read.header, read.headerLength), header) << data;
        EXPECT_EQ(read.textLength, length) << data;
        EXPECT_EQ(HexOf(read.text, 6), text) << data;
        // Header and text have their own bits in params, set only when there is something to read,
        // so a header longer than the data leaves both unmarked.
        EXPECT_EQ(message.params, 0xA4E | (header.empty() ? 0 : 0x4800000) | (length == 0 ? 0U : 0x9000000)) << data;
    }
}

TEST_F(PduDecoder, EveryHeaderReplacesThePendingVoiceMailCount) {
    const auto receive = [](const char* data) { Decode({.first = "44", .coding = "04", .data = data}); };
    // Element 01 of length 2 carries 80 for voice mail and the count 07. Taking the count also
    // clears it, hence the empty second answer.
    receive("050401028007");
    EXPECT_EQ(TakeVoiceMailCount(), 7);
    EXPECT_FALSE(TakeVoiceMailCount());
    // In the second message the header length is 3, so the octet 07 falls outside the header and
    // is text. Both messages must wipe the count received just before.
    for (const char* other : {"050401028107", "050301028007"}) {  // a fax; a count that is not in the header
        receive("050401028007");
        receive(other);
        EXPECT_FALSE(TakeVoiceMailCount()) << other;
    }
}

TEST_F(PduDecoder, OperatorsVoiceMailMessagesAreAdjusted) {
    // Coding F2 names class 2. This message and the next differ in the originator alone, and only
    // this one has its class changed.
    EXPECT_EQ(Decode({.originator = "04D09101", .protocol = "42", .coding = "F2"}).coding.messageClass,
              MessageClass::Class1);
    EXPECT_EQ(Decode({.originator = "04D01200", .protocol = "42", .coding = "F2"}).coding.messageClass,
              MessageClass::Class2);
    // Without the setting, protocol 5F has an index of its own, 35 in the table above.
    Set(Key::Driver, "EnableConvertVMIMessage", 1U);
    EXPECT_EQ(Decode({.protocol = "5F"}).protocolId, ProtocolId::Plain);
}

TEST_F(PduDecoder, ValidityPeriods) {
    const struct {
        std::string first, field;
        DWORD format;
        CalendarTime validity;
    } cases[] = {
        {"01", "", 0, {}},
        {"11", "00", 1, {.minute = 5}},
        {"11", "8F", 1, {.hour = 12}},
        {"11", "90", 1, {.hour = 12, .minute = 30}},
        {"11", "A8", 1, {.day = 2}},
        {"11", "C5", 1, {.day = 35}},
        {"11", "FF", 1, {.day = 441}},
        {"09", "8100A700000000", 2, {.day = 1}},
        {"09", "02C80000000000", 2, {.second = 200}},
        {"09", "03214365000000", 2, {.hour = 12, .minute = 34, .second = 56}},
        {"09", "83808080002143", 2, {}},
        {"19", kNoon, 3, {2020, 1, 0, 1, 12, 34, 56}},
    };
    // Bits 3 and 4 of the first octet choose the format: 11 is relative, 09 enhanced, 19 absolute.
    // Relative octets run in steps that grow: 8F is 144 times 5 minutes, 90 is 12 hours and 30
    // minutes, A8 is 168 less 166 days, C5 is 5 weeks. In the enhanced field 83808080002143 the
    // extension octets leave two octets for a time of three, so no period comes out, yet the text
    // behind the field is still found.
    for (const auto& [first, field, format, validity] : cases) {
        const MessageRecord message = Outgoing(first + "00" + kParty + "0000" + field + kHello).value();
        // Params is the same in every row, even without a period, so a reader has to look at
        // validityFormat.
        EXPECT_EQ(message.params, 0x0900CA26U);
        EXPECT_EQ(Raw(message.submit.validityFormat), format) << field;
        EXPECT_EQ(message.submit.validity, validity) << field;
        EXPECT_EQ(message.submit.userData.textLength, 5U) << field;
    }
}

TEST_F(PduDecoder, StatusReportsAndCommands) {
    EXPECT_EQ(Incoming(StatusReport("0C")).value().params, 0x3196U);
    // The optional octet 04 announces user data alone, with neither protocol nor coding in front
    // of it.
    const MessageRecord report = Incoming(StatusReport("0C") + "04" + Text("delivered")).value();
    EXPECT_EQ(report.statusReport.reference, 12U);
    EXPECT_EQ(report.statusReport.userData.textLength, 9U) << "text without a coding is 7-bit";

    // A command is first octet, reference, protocol, command type 03, message number 07,
    // destination, then counted data. Bit 0x20 of the first octet is the request for a report.
    const MessageRecord command = Outgoing("2200000307" + kParty + "02ABCD").value();
    EXPECT_EQ(Pack(command.params, command.type, command.flags), Pack(0x12012226, 0x20002, 0x20));
    EXPECT_EQ(Pack(command.command.commandType, command.command.messageNumber), Pack(3, 7));
    EXPECT_EQ(HexOf(command.command.data, command.command.dataLength), "ABCD");
    // Command type 4 is refused, even though the PDU is otherwise complete.
    EXPECT_FALSE(Outgoing("2200000407" + kParty + "00"));
}

TEST_F(PduDecoder, WhatIsCutShortOrTooLongOrGoesTheWrongWayIsRefused) {
    const std::pair<std::string, MessageDirection> whole[] = {
        {Deliver{}.Hex(), MessageDirection::Incoming},
        {StatusReport("01"), MessageDirection::Incoming},
        {"0900" + kParty + "000001A70000000000" + kHello, MessageDirection::Outgoing},
        {"0200000007" + kParty + "02ABCD", MessageDirection::Outgoing},
    };
    for (const auto& [tpdu, direction] : whole) {
        // One octet is taken off the end each time, down to an empty string. Only the untouched
        // PDU may parse: each shorter one must be refused, whichever field the cut falls in.
        for (std::string hex = kCentre + tpdu; !hex.empty();) {
            EXPECT_EQ(ParseMessagePDU(hex, direction, ServiceCentreField::Present).has_value(), hex.ends_with(tpdu))
                << hex;
            hex.resize(hex.size() - 2);
        }
    }
    EXPECT_FALSE(Incoming("FF91", ServiceCentreField::Present));
    // Here the octets are all present, but 254 of them after the type make 508 digits, and the
    // record holds 255.
    EXPECT_FALSE(Incoming("FF91" + std::string(508, '1') + Deliver{}.Hex(), ServiceCentreField::Present));
    // Type 01 is a submit, which only goes out, just as the deliver below only comes in.
    EXPECT_FALSE(Incoming("0100" + kParty + "0000" + kHello));
    EXPECT_FALSE(Outgoing(Deliver{}.Hex()));
}

TEST_F(PduDecoder, APduIsHexadecimalDigitsOfEitherCase) {
    const std::string tpdu = Deliver{}.Hex();
    std::string lower = tpdu;
    std::ranges::transform(lower, lower.begin(), [](char c) { return std::tolower(c); });
    EXPECT_EQ(Pack(Incoming(lower).value()), Pack(Incoming(tpdu).value()));
    // The three places are the first half of an octet, the second half of one and the very last
    // character, so a check of single octets cannot miss an end.
    for (const std::size_t at : {std::size_t{0}, std::size_t{5}, tpdu.size() - 1}) {
        for (const char stray : {'G', ' ', '\0'}) {
            std::string bad = tpdu;
            bad[at] = stray;
            EXPECT_FALSE(Incoming(bad)) << bad;
            EXPECT_FALSE(Incoming(kCentre + bad, ServiceCentreField::Present)) << bad;
            EXPECT_FALSE(Incoming("+49172227004" + bad, ServiceCentreField::Present)) << bad;
        }
    }
}

TEST_F(PduDecoder, NoDamageMakesALengthPassItsField) {
    // The fixed seed gives the same damage in every run, so a failing round can be repeated.
    std::mt19937 random(1);
    // The 300 octets of filler give a damaged length something to read, so that the limits of the
    // record are what stops it, not the end of the data.
    const Bytes sound = HexToBytes(Deliver{.first = "44", .data = "0C0500032A0303" + std::string(600, 'F')}.Hex());
    for (int round = 0; round < 20'000; ++round) {
        Bytes damaged = sound;
        // The first 22 octets hold the address length, the user data length and the header length,
        // so damage there hits what steers the parser.
        for (int i = 0; i < 3; ++i) damaged[random() % 22] = random();
        damaged.resize(random() % sound.size());
        const auto message = Incoming(BytesToHex(damaged));
        // A damaged PDU may be refused or become a message of another type; the limits below are
        // checked on what still passes as a deliver.
        if (!message || message->type != MessageType::Deliver) continue;
        ASSERT_TRUE(FieldText(message->deliver.originator.address));
        ASSERT_LE(message->deliver.userData.headerLength + message->deliver.userData.textLength, 255U);
    }
}

TEST_F(BroadcastPage, TheHeaderIsTakenApart) {
    const MessageRecord message = ParseCellBroadcastPDU("401200320123E8329BFD06").value();
    const BroadcastFields& page = message.broadcast;
    EXPECT_EQ(Pack(message.params, message.type), Pack(0x097E0802, 0x40001));
    // The serial number 4012 splits into scope bits 01, which become index 3, message code 1 in
    // the ten bits after them and update number 2 in the last four.
    EXPECT_EQ(Pack(page.scope, page.messageCode, page.updateNumber, page.messageId), Pack(3, 1, 2, 50));
    EXPECT_EQ(Pack(page.pageNumber, page.totalPages), Pack(2, 3));
    EXPECT_EQ(HexOf(page.text, page.textLength), "E8329BFD06");

    // Page octet 20 claims page 2 of 0, which cannot be, and is read as page 1 of 1. A page
    // without text is accepted.
    const BroadcastFields last = ParseCellBroadcastPDU("FFFF11000120").value().broadcast;
    EXPECT_EQ(Pack(last.scope, last.messageCode, last.messageId, last.pageNumber, last.totalPages),
              Pack(2, 1023, 4352, 1, 1));
    // The text length counts octets. Of 600 octets 6 are the page header and 2 the language that
    // coding 11 puts in front; the remaining 592 are cut to the 512 that fit.
    EXPECT_EQ(ParseCellBroadcastPDU(std::string(1200, '1')).value().broadcast.textLength, 512U);
}

TEST_F(BroadcastPage, DataCodings) {
    // params, type, flags, class, alphabet, indication, language
    const std::pair<std::string, std::array<DWORD, 7>> cases[] = {
        {"00", {0x29, 4, 0, 0, 1, 0, 2}}, {"0F", {0x29, 4, 0, 0, 1, 0, 1}}, {"20", {0x29, 4, 0, 0, 1, 0, 0x10000}},
        {"21", {0x29, 4, 0, 0, 1, 0, 1}}, {"11", {0x29, 4, 0, 0, 3, 0, 1}}, {"94", {0x29, 4, 0, 0, 1, 0, 1}},
        {"79", {0x0F, 1, 1, 2, 3, 0, 0}}, {"CC", {0x09, 1, 0, 0, 1, 0, 0}}, {"F0", {0x09, 1, 0, 0, 1, 0, 0}},
        {"F6", {0x0D, 1, 0, 3, 2, 0, 0}},
    };
    // The language is given as a bit, so that codings can be combined in one mask: 00 gives 2 and
    // 20 gives 0x10000. A general coding such as 79 has no language, and its bit 0x20 in params
    // stays clear.
    for (const auto& [octet, fields] : cases) {
        // The two octets after the page octet are there for coding 11, which is refused without a
        // language.
        EXPECT_EQ(Pack(ParseCellBroadcastPDU("00000000" + octet + "110000").value().broadcast.coding), Pack(32, fields))
            << octet;
    }
}

TEST_F(BroadcastPage, ALanguageInFrontOfTheTextIsDroppedAndMustBeThere) {
    const auto textOf = [](const std::string& hex) {
        const BroadcastFields page = ParseCellBroadcastPDU(hex).value().broadcast;
        return HexOf(page.text, page.textLength);
    };
    // The dropped language and its carriage return are three septets, 21 bits, so the text must be
    // shifted to bit 0 again. The substr takes off the length octet, which a broadcast page does
    // not have.
    EXPECT_EQ(textOf("000000001011" + Text("en\rhello").substr(2)), "E8329BFD06");
    EXPECT_EQ(textOf("00000000111165370041"), "0041");
    // The first lacks its page octet, the second has 16 of the 21 bits of its language, and the
    // third has one octet of two.
    for (const char* hex : {"0000000001", "0000000010116537", "00000000111165"}) {
        EXPECT_FALSE(ParseCellBroadcastPDU(hex)) << hex;
    }
}

}  // namespace
}  // namespace vantor::test::sms
