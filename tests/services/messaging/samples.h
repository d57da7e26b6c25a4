// Pieces of PDUs and the records that go with them, after 3GPP TS 23.040.
#pragma once

#include <algorithm>

#include "core/util/codecs.h"
#include "core/util/format.h"
#include "core/util/strings.h"
#include "vantor/messaging.h"

namespace vantor::test::sms {

inline const std::string kCentre = "0791947122720014";  // +491722270041
inline const std::string kParty = "0C91947110325476";   // +491701234567
inline const std::string kNoon = "02101021436500";      // 2020-01-01 12:34:56 UTC
inline const std::string kHello = "05E8329BFD06";

// An SMS-DELIVER without its service centre.
struct Deliver {
    std::string first = "04";
    std::string originator = kParty;
    std::string protocol = "00";
    std::string coding = "00";
    std::string time = kNoon;
    std::string data = kHello;

    [[nodiscard]] std::string Hex() const { return first + originator + protocol + coding + time + data; }
};

inline std::string StatusReport(std::string_view reference, const std::string& recipient = kParty) {
    return "06" + std::string(reference) + recipient + kNoon + kNoon + "00";
}

// User data in the default alphabet, for plain letters and digits.
inline std::string Text(std::string_view text) {
    return Format("%02X%s", text.size(), BytesToHex(PackSeptets(AsBytes(text))));
}

inline AddressRecord Address(std::u16string_view text, AddressType type = AddressType::International) {
    AddressRecord address{.cbSize = sizeof address, .params = 0x7, .type = type, .plan = NumberingPlan::Telephony};
    SafeCopyW(address.address, text);
    return address;
}

// "hello" to kParty, without a validity period.
inline MessageRecord Submit() {
    MessageRecord message;
    message.params = 0x09004A26;
    message.type = MessageType::Submit;
    message.submit = {.destination = Address(u"491701234567"),
                      .protocolId = ProtocolId::Plain,
                      .coding = {32, 0x9, CodingGroup::General, 0, {}, Alphabet::Default},
                      .userData = {.textLength = 5, .text = {0xE8, 0x32, 0x9B, 0xFD, 0x06}}};
    return message;
}

inline void SetHeader(MessageRecord& submit, const Bytes& header) {
    submit.params |= MessageRecord::kHeader;
    submit.flags |= MessageFlag::Header;
    submit.submit.userData.headerLength = header.size();
    std::ranges::copy(header, submit.submit.userData.header);
}

inline std::u16string TextOf(const AddressRecord& address) {
    return address.address;
}

inline std::string HexOf(const BYTE* octets, std::size_t count) {
    return BytesToHex({octets, count});
}

}  // namespace vantor::test::sms
