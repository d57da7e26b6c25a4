/*
 * Turns message records back into hex PDUs with EncodeMessagePDU and checks the digits or the
 * error. Records come from Submit(), changed by a small function, or from ParseMessagePDU, so that
 * decoding and encoding are held against each other. Encode folds both outcomes into one string: a
 * PDU, or the eight digits of an HRESULT. A record can disagree with itself through its params
 * bits, flags and lengths, and many tests here check that such a record is refused instead of
 * being sent in part.
 */
#include "samples.h"
#include "services/messaging/pdu.h"
#include "support/phone.h"

namespace vantor::test::sms {
namespace {

using PduEncoder = PlatformTest;
using Change = std::function<void(MessageRecord&)>;

// The PDU, or the error in hex.
std::string Encode(const MessageRecord& message) {
    EncodedPdu pdu;
    const HRESULT result = EncodeMessagePDU(message, pdu);
    return Failed(result) ? Format("%X", result) : pdu.hex;
}

// The message is taken by value, so each change starts from an untouched record and the cases in a
// table do not add up.
std::string EncodeChanged(const Change& change, MessageRecord message = Submit()) {
    change(message);
    return Encode(message);
}

MessageRecord Decoded(const std::string& hex, MessageDirection direction) {
    return ParseMessagePDU(hex, direction, ServiceCentreField::Present).value();
}

const std::string kInvalid = "80070057";
const std::string kFail = "80004005";

TEST_F(PduEncoder, WhatWasDecodedComesOutAsItCame) {
    // The hex must match digit for digit, so fill bits, address counts and optional fields all
    // have to be worked out again. The address 0D has 7 characters, 49 bits, which round up to 13
    // semi-octets. The status report with 07 carries protocol, coding and user data.
    for (const std::string& tpdu : {
             Deliver{}.Hex(),
             Deliver{.first = "E0", .protocol = "7F", .data = "0C0500032A0303D06536FB0D"}.Hex(),
             Deliver{.first = "44", .originator = "07A8BADC1EF2", .coding = "19", .data = "0702700000410042"}.Hex(),
             Deliver{.originator = "0DD031D98C56B3DD00", .coding = "C1"}.Hex(),  // fax off
             Deliver{.coding = "EA", .data = "020041"}.Hex(),
             StatusReport("0C"),
             StatusReport("FF") + "04" + Text("delivered"),
             StatusReport("01") + "074104024142",
         }) {
        EXPECT_EQ(Encode(Decoded(kCentre + tpdu, MessageDirection::Incoming)), kCentre + tpdu);
    }
    for (const std::string& tpdu : {"B500" + kParty + "0000A7" + kHello, "1900" + kParty + "0000" + kNoon + kHello}) {
        EXPECT_EQ(Encode(Decoded(kCentre + tpdu, MessageDirection::Outgoing)), kCentre + tpdu);
    }
}

TEST_F(PduEncoder, AnEmptyServiceCentreMustBeLeftOut) {
    // The leading 00 is a centre of length zero. Decoding still marks the centre as present, and
    // the encoder refuses a marked centre without digits, so a caller must clear the bit before
    // sending such a record on.
    const std::string hex = "0011000A8110325476980000A705E8329BFD06";
    MessageRecord message = Decoded(hex, MessageDirection::Outgoing);
    EXPECT_EQ(Encode(message), kInvalid);
    message.params &= ~MessageRecord::kServiceCentre;
    EncodedPdu pdu;
    ASSERT_EQ(EncodeMessagePDU(message, pdu), S_OK);
    EXPECT_EQ(pdu.hex, hex);
    // The length counts the TPDU alone: 19 octets less the 00 of the centre.
    EXPECT_EQ(pdu.tpduLength, 18U);
}

TEST_F(PduEncoder, OnlyDigitsReachTheAddress) {
    // Punctuation and the x are dropped, while A stays as the digit C. Nine digits are left, and
    // an F fills the last octet.
    EXPECT_EQ(EncodeChanged([](auto& m) { m.submit.destination = Address(u"+49 (171) 123x-A"); }),
              "000100099194711132FC0000" + kHello);
}

TEST_F(PduEncoder, APeriodIsRoundedUpAndAnEnhancedOneSentAsRelative) {
    const std::pair<CalendarTime, std::string> cases[] = {
        {{}, "00"},          {{.minute = 6}, "01"},           {{.hour = 12}, "8F"}, {{.minute = 721}, "90"},
        {{.day = 1}, "A7"},  {{.day = 1, .minute = 1}, "A8"}, {{.day = 30}, "C4"},  {{.day = 31}, "C5"},
        {{.day = 442}, "FF"}};
    // The octet is the shortest step that covers the period: 6 minutes need 01, which is 10
    // minutes, and 31 days need C5, which is 5 weeks. FF, 441 days, is the most that there is, so
    // 442 days end there. The first octet 11 says relative although the record says enhanced.
    for (const auto& [period, octet] : cases) {
        MessageRecord message = Submit();
        message.params |= MessageRecord::kValidity;
        message.submit.validityFormat = ValidityFormat::Enhanced;
        message.submit.validity = period;
        EXPECT_EQ(Encode(message), "001100" + kParty + "0000" + octet + kHello);
    }
}

TEST_F(PduEncoder, UserDataFillsOneMessageAndNoMore) {
    const struct {
        Alphabet alphabet;
        std::size_t header;
        DWORD longest;
    } cases[] = {{Alphabet::Default, 0, 160},  {Alphabet::Default, 5, 153}, {Alphabet::EightBit, 0, 140},
                 {Alphabet::EightBit, 139, 0}, {Alphabet::Ucs2, 0, 70},     {Alphabet::Ucs2, 5, 67}};
    // A message has 140 octets for header and text. A header of 5 takes 6 octets and a fill bit,
    // 49 bits or 7 septets, so 153 of the 160 characters are left; in UCS-2 134 octets are left,
    // 67 characters.
    for (const auto& [alphabet, header, longest] : cases) {
        MessageRecord message = Submit();
        SetHeader(message, Bytes(header, 0x70));
        message.submit.coding.alphabet = alphabet;
        message.submit.userData.textLength = longest;
        // In front of the 140 octets come 14: the empty centre, first octet, reference, 8 for the
        // address, protocol, coding and length.
        EXPECT_THAT(Encode(message), SizeIs(2 * (14 + 140))) << longest;
        // Doubling 0x80000000 in 32 bits gives 0, so a length must be checked before it is turned
        // into octets.
        for (const DWORD tooLong : {longest + 1, 0x80000000U, 0xFFFFFFFFU}) {
            message.submit.userData.textLength = tooLong;
            EXPECT_EQ(Encode(message), kInvalid) << tooLong;
        }
    }
}

TEST_F(PduEncoder, AnEmptyHeaderIsNotAnnouncedAndOneWithoutTextKeepsItsFill) {
    // With an empty header the first octet stays 01; 41 would announce a header that the receiver
    // then looks for in the text.
    EXPECT_EQ(EncodeChanged([](auto& m) { SetHeader(m, {}); }), "000100" + kParty + "0000" + kHello);
    MessageRecord message = Submit();
    SetHeader(message, {0, 3, 1, 2, 1});
    message.submit.userData.textLength = 0;
    // Header and length are 6 octets, 48 bits, which count as 7 septets. Seven septets need a
    // seventh octet, the 00 at the end.
    EXPECT_EQ(Encode(message), "004100" + kParty + "00000705000301020100");
}

TEST_F(PduEncoder, AnIndicationToBeDiscardedHasTheDefaultAlphabetOnly) {
    MessageRecord message = Submit();
    // Flags 6 mark the indication active and its message to be discarded. The coding for that, C8,
    // has no way to name UCS-2.
    message.submit.coding = {32, 0x1B, CodingGroup::MessageWaiting, 6, {}, Alphabet::Ucs2, WaitingKind::VoiceMail};
    EXPECT_EQ(Encode(message), kInvalid);
    SetHeader(message, {1, 2, 0, 7});
    // With no text left the alphabet does not matter, and the same coding is accepted.
    message.submit.userData.textLength = 0;
    EXPECT_EQ(Encode(message), "004100" + kParty + "00C806040102000700");
}

TEST_F(PduEncoder, ARecordThatMakesNoSoundPduIsRefused) {
    // The last three cases show that a header counts only if its bit in params, its flag and its
    // length agree. The address filled with 1 has no terminator, and 200 alphanumeric characters
    // are 350 semi-octets, more than the length octet can count.
    const Change changes[] = {
        [](auto& m) { m.params &= ~MessageRecord::kTextLength; },
        [](auto& m) { m.submit.destination.params &= ~AddressRecord::kPlan; },
        [](auto& m) { m.submit.destination.type = AddressType{7}; },
        [](auto& m) { m.submit.destination = Address(u"12D"); },
        [](auto& m) { m.submit.destination = Address(std::u16string(200, u'x'), AddressType::Alphanumeric); },
        [](auto& m) { std::ranges::fill(m.submit.destination.address, u'1'); },
        [](auto& m) { m.submit.protocolId = ProtocolId{39}; },
        [](auto& m) { m.submit.coding.type = CodingGroup::MessageClass; },
        [](auto& m) { m.submit.coding.alphabet = Alphabet{4}; },
        [](auto& m) {
            m.submit.coding = {32, 0x1B, CodingGroup::MessageWaiting, 2, {}, Alphabet::Default, WaitingKind::Other};
        },
        [](auto& m) { m.submit.validityFormat = ValidityFormat::Relative; },
        [](auto& m) { m.submit.validityFormat = ValidityFormat{4}, m.params |= MessageRecord::kValidity; },
        [](auto& m) {
            SetHeader(m, {1, 2}), m.params &= ~0x800000;
        },
        [](auto& m) {
            SetHeader(m, {1, 2}), m.flags = 0;
        },
        [](auto& m) {
            SetHeader(m, {1, 2}), m.submit.userData.headerLength = 0xFFFFFFFF;
        },
    };
    // The loop runs by reference so that the address less the start of the array gives the number
    // of the failing case.
    for (const Change& change : changes) EXPECT_EQ(EncodeChanged(change), kInvalid) << &change - changes;
    EXPECT_EQ(EncodeChanged([](auto& m) { m.submit.coding.type = CodingGroup::Language; }), kFail);
    EXPECT_EQ(EncodeChanged([](auto& m) { m.type = MessageType::Broadcast; }), kFail);

    const MessageRecord report = Decoded(kCentre + StatusReport("01"), MessageDirection::Incoming);
    // A reference is one octet, so 255 is its limit. Status 26 stands for a range of octets when
    // decoded, so there is no single octet to write for it.
    EXPECT_EQ(EncodeChanged([](auto& m) { m.statusReport.reference = 256; }, report), kInvalid);
    EXPECT_EQ(EncodeChanged([](auto& m) { m.statusReport.status = DeliveryStatus{26}; }, report), kInvalid);
}

TEST_F(PduEncoder, CommandsCountTheirTypeFromOne) {
    // The octet on the wire is one less than commandType, so 1 to 4 are valid and 0 and 5 are
    // refused. The decoder keeps the octet as it is, hence the 03 read here and the 02 written
    // below.
    const MessageRecord command = Decoded(kCentre + "2200000307" + kParty + "02ABCD", MessageDirection::Outgoing);
    EXPECT_EQ(Encode(command), kCentre + "2200000207" + kParty + "02ABCD");
    const Change changes[] = {
        [](auto& m) { m.command.commandType = 0; },
        [](auto& m) { m.command.commandType = 5; },
        [](auto& m) { m.command.messageNumber = 256; },
        [](auto& m) { m.command.dataLength = 256; },
        [](auto& m) { m.params &= ~MessageRecord::kCommandData; },
    };
    for (const Change& change : changes) EXPECT_EQ(EncodeChanged(change, command), kInvalid) << &change - changes;
}

TEST_F(PduEncoder, ARawTpduMustFitTheCommand) {
    MessageRecord message;
    message.params = 0x1000002;
    message.type = MessageType::Raw;
    // A raw TPDU is copied unread, with only the empty centre put in front.
    message.raw = {2, {0xAB, 0xCD}};
    EXPECT_EQ(Encode(message), "00ABCD");
    message.raw.length = 511;
    // 511 octets and the 00 of the centre make 512, or 1024 digits; one octet more is refused.
    EXPECT_THAT(Encode(message), SizeIs(1024));
    for (const DWORD length : {0U, 512U, 0xFFFFFFFFU}) {
        message.raw.length = length;
        EXPECT_EQ(Encode(message), kFail) << length;
    }
}

}  // namespace
}  // namespace vantor::test::sms
