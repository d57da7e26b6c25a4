// From a PDU to its record. Anyone in the world can send these, so every octet comes through the ByteReader.
#include "core/util/codecs.h"
#include "core/util/debug_log.h"
#include "core/util/settings.h"
#include "core/util/strings.h"
#include "services/messaging/data_coding.h"
#include "services/messaging/pdu.h"
#include "services/messaging/pdu_time.h"
#include "services/messaging/user_data.h"

namespace vantor {
namespace {

using Message = MessageRecord;

// Some modems give the service centre's number as text: a '+' and eleven digits.
constexpr std::size_t kTextCentreLength = 12;

bool ReadOctet(ByteReader& pdu, DWORD& value) {
    BYTE octet = 0;
    if (!pdu.Read(octet)) return false;
    value = octet;
    return true;
}

void Begin(Message& message, MessageType type, BYTE firstOctet, DWORD fields) {
    message.type = type;
    message.flags = DecodeMessageFlags(type, firstOctet);
    message.params |= Message::kType | Message::kFlags | fields;
}

// A service centre's clock can be wrong in any way. A time that names no real one is left out: the message counts all
// the same.
void SetTime(const std::optional<CalendarTime>& time, CalendarTime& field, DWORD param, Message& message) {
    if (!time) return;
    field = *time;
    message.params |= param;
}

bool ReadTimeStamp(ByteReader& pdu, CalendarTime& field, DWORD param, Message& message) {
    std::optional<CalendarTime> time;
    if (!DecodeTimeStamp(pdu, time)) return false;
    SetTime(time, field, param, message);
    return true;
}

// CPHS switches a line's voice-mail indicator with a message from a special two-character originator.
bool IsLineVoiceMailIndication(ByteReader originator) {
    constexpr BYTE kAlphanumeric = 0xD0;
    constexpr BYTE kLine1 = 0x10;
    constexpr BYTE kLine2 = 0x90;
    struct {
        BYTE length, type, indicator, qualifier;
    } address{};
    if (!originator.Read(address) || address.length != 4 || address.type != kAlphanumeric) return false;
    const BYTE line = address.indicator & ~1;  // bit 0 tells on from off
    if (!IsOneOf(line, kLine1, kLine2) || address.qualifier > 1) return false;
    DebugPrint("[RIL]Line%d VMI", line == kLine1 ? 1 : 2);
    return true;
}

void ConvertReturnCall(DeliverFields& deliver) {
    if (deliver.protocolId != ProtocolId::ReturnCall || !GetRegistryBOOL(Key::Driver, "EnableConvertVMIMessage"))
        return;
    deliver.protocolId = ProtocolId::Plain;
    DebugPrint("@Convert VMI SMS for Cindervale: Convert PID 5F to 00");
}

// As class 2, the indication would be stored on the SIM and never be shown.
void KeepIndicationOffSim(DeliverFields& deliver) {
    DataCodingRecord& coding = deliver.coding;
    if (deliver.protocolId != ProtocolId::ReplaceType2 || coding.type != CodingGroup::MessageClass ||
        coding.messageClass != MessageClass::Class2) {
        return;
    }
    coding.messageClass = MessageClass::Class1;
    DebugPrint("ParseDeliverMsg: dwMsgClass=0x%x.", coding.messageClass);
}

bool ParseDeliverMsg(BYTE firstOctet, ByteReader pdu, Message& message) {
    Begin(message, MessageType::Deliver, firstOctet, Message::kOriginator | Message::kProtocolId | Message::kCoding);
    DeliverFields& deliver = message.deliver;
    const bool lineIndication = IsLineVoiceMailIndication(pdu);
    if (!DecodeAddressField(pdu, AddressForm::Party, deliver.originator) ||
        !DecodeProtocolId(pdu, deliver.protocolId) || !DecodeDataCoding(pdu, deliver.coding) ||
        !ReadTimeStamp(pdu, deliver.centreTime, Message::kCentreTime, message)) {
        return false;
    }
    ConvertReturnCall(deliver);
    if (lineIndication) KeepIndicationOffSim(deliver);
    return ParseMsgHeaderAndBody(pdu, AlphabetOf(deliver.coding), message, deliver.userData);
}

bool ParseSubmitMsg(BYTE firstOctet, ByteReader pdu, Message& message) {
    Begin(message, MessageType::Submit, firstOctet,
          Message::kDestination | Message::kProtocolId | Message::kCoding | Message::kValidityFormat);
    SubmitFields& submit = message.submit;
    submit.validityFormat = kValidityFormats[(firstOctet >> kValidityFormatShift) % std::size(kValidityFormats)];
    DWORD reference = 0;
    std::optional<CalendarTime> validity;
    if (!ReadOctet(pdu, reference) || !DecodeAddressField(pdu, AddressForm::Party, submit.destination) ||
        !DecodeProtocolId(pdu, submit.protocolId) || !DecodeDataCoding(pdu, submit.coding) ||
        !DecodeValidity(pdu, submit.validityFormat, validity)) {
        return false;
    }
    SetTime(validity, submit.validity, Message::kValidity, message);
    return ParseMsgHeaderAndBody(pdu, AlphabetOf(submit.coding), message, submit.userData);
}

// What follows the status is optional (3GPP TS 23.040 clause 9.2.2.3): a field that the indicator names is kept only
// if it is there whole. The end of the PDU leaves the rest out, not the report.
void ReadOptionalReportFields(ByteReader& pdu, Message& message) {
    StatusReportFields& report = message.statusReport;
    BYTE present = 0;
    if (!pdu.Read(present)) return;
    SkipIndicatorExtensions(pdu, present);
    if ((present & ReportParameter::Protocol) && DecodeProtocolId(pdu, report.protocolId)) {
        message.params |= Message::kProtocolId;
    }
    if ((present & ReportParameter::Coding) && DecodeDataCoding(pdu, report.coding)) message.params |= Message::kCoding;
    if (present & ReportParameter::Data) {
        std::ignore = ParseMsgHeaderAndBody(pdu, AlphabetOf(report.coding), message, report.userData);
    }
}

bool ParseStatusReportMsg(BYTE firstOctet, ByteReader pdu, Message& message) {
    Begin(message, MessageType::StatusReport, firstOctet, Message::kReference | Message::kRecipient | Message::kStatus);
    StatusReportFields& report = message.statusReport;
    if (!ReadOctet(pdu, report.reference) || !DecodeAddressField(pdu, AddressForm::Party, report.recipient) ||
        !ReadTimeStamp(pdu, report.centreTime, Message::kReportedCentreTime, message) ||
        !ReadTimeStamp(pdu, report.dischargeTime, Message::kDischargeTime, message) ||
        !DecodeMessageStatus(pdu, report.status)) {
        return false;
    }
    ReadOptionalReportFields(pdu, message);
    return true;
}

bool ParseCommandMsg(BYTE firstOctet, ByteReader pdu, Message& message) {
    Begin(message, MessageType::Command, firstOctet,
          Message::kProtocolId | Message::kCommandType | Message::kReference | Message::kDestination |
              Message::kCommandDataLength | Message::kCommandData);
    CommandFields& command = message.command;
    DWORD reference = 0;
    ByteView data;
    if (!ReadOctet(pdu, reference) || !DecodeProtocolId(pdu, command.protocolId) ||
        !ReadOctet(pdu, command.commandType) || command.commandType >= kCommandTypeCount ||
        !ReadOctet(pdu, command.messageNumber) || !DecodeAddressField(pdu, AddressForm::Party, command.destination) ||
        !ReadOctet(pdu, command.dataLength) || !pdu.ReadBytes(command.dataLength, data)) {
        return false;
    }
    static_assert(sizeof command.data >= 0xFF);
    std::ranges::copy(data, command.data);
    return true;
}

bool ParseTpdu(ByteReader pdu, MessageDirection direction, Message& message) {
    const bool incoming = direction == MessageDirection::Incoming;
    BYTE first = 0;
    if (!pdu.Read(first)) return false;
    switch (first & kTypeIndicatorMask) {
        case kDeliverIndicator: return incoming && ParseDeliverMsg(first, pdu, message);
        case kSubmitIndicator: return !incoming && ParseSubmitMsg(first, pdu, message);
        case kReportOrCommandIndicator:
            return incoming ? ParseStatusReportMsg(first, pdu, message) : ParseCommandMsg(first, pdu, message);
        default: return false;
    }
}

void SetTextCentre(std::string_view field, AddressRecord& centre) {
    centre = {.cbSize = sizeof centre,
              .params = AddressRecord::kType | AddressRecord::kPlan | AddressRecord::kAddress,
              .type = AddressType::International,
              .plan = NumberingPlan::Telephony};
    SafeCopyW(centre.address, AnsiToWide(FilterAllowedChars(field, kDecimalDigits)));
}

bool ParsePdu(const PduLine& line, MessageDirection direction, ServiceCentreField serviceCentre, Message& message) {
    const bool withCentre = serviceCentre == ServiceCentreField::Present;
    if (!withCentre && !line.centreText.empty()) return false;

    ByteReader pdu(line.octets);
    if (withCentre) {
        message.params = Message::kServiceCentre;
        if (!line.centreText.empty()) {
            SetTextCentre(line.centreText, message.serviceCentre);
        } else if (!DecodeAddressField(pdu, AddressForm::ServiceCentre, message.serviceCentre)) {
            return false;
        }
    }
    return ParseTpdu(pdu, direction, message);
}

}  // namespace

std::optional<PduLine> ReadPduLine(std::string_view hex) {
    const std::size_t centre = hex.starts_with('+') ? kTextCentreLength : 0;
    if (hex.size() < centre) return std::nullopt;
    auto octets = CheckedHexToBytes(hex.substr(centre));
    if (!octets) return std::nullopt;
    return PduLine{hex.substr(0, centre), std::move(*octets)};
}

std::size_t ServiceCentreFieldLength(const PduLine& line) {
    if (!line.centreText.empty()) return line.centreText.size();
    return 2 * (1 + (line.octets.empty() ? 0 : std::size_t{line.octets.front()}));
}

std::optional<MessageRecord> ParseMessagePDU(const PduLine& line, MessageDirection direction,
                                             ServiceCentreField serviceCentre) {
    std::optional<Message> message(std::in_place);
    if (!ParsePdu(line, direction, serviceCentre, *message)) message.reset();
    return message;
}

std::optional<MessageRecord> ParseMessagePDU(std::string_view hex, MessageDirection direction,
                                             ServiceCentreField serviceCentre) {
    const auto line = ReadPduLine(hex);
    return line ? ParseMessagePDU(*line, direction, serviceCentre) : std::nullopt;
}

}  // namespace vantor
