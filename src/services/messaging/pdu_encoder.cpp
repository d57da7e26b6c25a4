// From a client's record to its PDU. Nothing in the record is trusted, and nothing is cut to fit.
#include "core/util/codecs.h"
#include "services/messaging/concatenation.h"
#include "services/messaging/data_coding.h"
#include "services/messaging/pdu.h"
#include "services/messaging/pdu_time.h"
#include "services/messaging/user_data.h"

namespace vantor {
namespace {

using Message = MessageRecord;

constexpr std::size_t kMaxPduOctets = 512;
constexpr BYTE kDefaultServiceCentre = 0;
constexpr BYTE kReferenceChosenByModem = 0;

void RequireFields(PduWriter& pdu, const Message& message, DWORD fields) {
    pdu.Require(HasAll(message.params, Message::kType | Message::kFlags | fields));
}

// An empty header is not announced.
DWORD FlagsToSend(const Message& message, const UserData& data) {
    return data.headerLength == 0 ? message.flags & ~MessageFlag::Header : message.flags;
}

void EncodeDeliverPdu(PduWriter& pdu, const Message& message) {
    const DeliverFields& deliver = message.deliver;
    RequireFields(
        pdu, message,
        Message::kOriginator | Message::kCentreTime | Message::kProtocolId | Message::kCoding | Message::kTextLength);
    pdu.Put(kDeliverIndicator | EncodeMessageFlags(message.type, FlagsToSend(message, deliver.userData)));
    EncodeAddressField(pdu, AddressForm::Party, deliver.originator);
    EncodeProtocolId(pdu, deliver.protocolId);
    EncodeDataCoding(pdu, deliver.coding);
    EncodeTimeStamp(pdu, deliver.centreTime);
    EncodeUserData(pdu, deliver.coding, message, deliver.userData);
}

void EncodeSubmitPdu(PduWriter& pdu, const Message& message) {
    const SubmitFields& submit = message.submit;
    // An enhanced period is sent as a relative one.
    const ValidityFormat format =
        submit.validityFormat == ValidityFormat::Enhanced ? ValidityFormat::Relative : submit.validityFormat;
    const std::size_t formatBits = std::ranges::find(kValidityFormats, format) - std::begin(kValidityFormats);
    pdu.Require(formatBits < std::size(kValidityFormats));
    RequireFields(pdu, message,
                  Message::kDestination | Message::kProtocolId | Message::kCoding | Message::kValidityFormat |
                      Message::kTextLength | (format == ValidityFormat::None ? 0 : Message::kValidity));

    DWORD flags = FlagsToSend(message, submit.userData);
    if (const auto part = FindReportedPart(message); part && !part->IsLast()) flags &= ~MessageFlag::ReportRequested;

    pdu.Put(kSubmitIndicator | formatBits << kValidityFormatShift | EncodeMessageFlags(message.type, flags));
    pdu.Put(kReferenceChosenByModem);
    EncodeAddressField(pdu, AddressForm::Party, submit.destination);
    EncodeProtocolId(pdu, submit.protocolId);
    EncodeDataCoding(pdu, submit.coding);
    if (format == ValidityFormat::Relative) EncodeRelativeValidity(pdu, submit.validity);
    if (format == ValidityFormat::Absolute) EncodeTimeStamp(pdu, submit.validity);
    EncodeUserData(pdu, submit.coding, message, submit.userData);
}

void EncodeStatusReportPdu(PduWriter& pdu, const Message& message) {
    const StatusReportFields& report = message.statusReport;
    RequireFields(pdu, message,
                  Message::kRecipient | Message::kReportedCentreTime | Message::kDischargeTime | Message::kStatus);
    const bool hasProtocol = message.params & Message::kProtocolId;
    const bool hasCoding = message.params & Message::kCoding;
    const bool hasData = message.params & Message::kTextLength;
    const DWORD flags = FlagsToSend(message, report.userData);
    pdu.Require(hasData || !(flags & MessageFlag::Header));

    pdu.Put(kReportOrCommandIndicator | EncodeMessageFlags(message.type, flags));
    pdu.Put(report.reference);
    EncodeAddressField(pdu, AddressForm::Party, report.recipient);
    EncodeTimeStamp(pdu, report.centreTime);
    EncodeTimeStamp(pdu, report.dischargeTime);
    EncodeMessageStatus(pdu, report.status);
    if (!hasProtocol && !hasCoding && !hasData) return;

    pdu.Put((hasProtocol ? ReportParameter::Protocol : 0) | (hasCoding ? ReportParameter::Coding : 0) |
            (hasData ? ReportParameter::Data : 0));
    if (hasProtocol) EncodeProtocolId(pdu, report.protocolId);
    if (hasCoding) EncodeDataCoding(pdu, report.coding);
    if (hasData) EncodeUserData(pdu, hasCoding ? report.coding : DataCodingRecord{}, message, report.userData);
}

void EncodeCommandPdu(PduWriter& pdu, const Message& message) {
    const CommandFields& command = message.command;
    RequireFields(pdu, message,
                  Message::kDestination | Message::kProtocolId | Message::kReference | Message::kCommandType |
                      Message::kCommandDataLength | (command.dataLength == 0 ? 0 : Message::kCommandData));
    pdu.Require(command.commandType >= 1 && command.commandType <= kCommandTypeCount);

    pdu.Put(kReportOrCommandIndicator | EncodeMessageFlags(message.type, message.flags));
    pdu.Put(kReferenceChosenByModem);
    EncodeProtocolId(pdu, command.protocolId);
    pdu.Put(command.commandType - 1);
    pdu.Put(command.messageNumber);
    EncodeAddressField(pdu, AddressForm::Party, command.destination);
    pdu.Put(command.dataLength);
    pdu.PutBytes(ByteReader(command.data).First(command.dataLength).Rest());
}

void EncodeRawPdu(PduWriter& pdu, const Message& message) {
    pdu.Require(HasAll(message.params, Message::kType | Message::kTextLength));
    ByteView tpdu;
    pdu.Require(ByteReader(message.raw.tpdu).ReadBytes(message.raw.length, tpdu) && !tpdu.empty(), E_FAIL);
    pdu.PutBytes(tpdu);
}

void EncodeTpdu(PduWriter& pdu, const Message& message) {
    switch (message.type) {
        case MessageType::Deliver: return EncodeDeliverPdu(pdu, message);
        case MessageType::StatusReport: return EncodeStatusReportPdu(pdu, message);
        case MessageType::Submit: return EncodeSubmitPdu(pdu, message);
        case MessageType::Command: return EncodeCommandPdu(pdu, message);
        case MessageType::Raw: return EncodeRawPdu(pdu, message);
        default: pdu.Require(false, E_FAIL);
    }
}

}  // namespace

HRESULT EncodeMessagePDU(const MessageRecord& message, EncodedPdu& pdu) {
    PduWriter writer;
    if (message.params & Message::kServiceCentre) {
        EncodeAddressField(writer, AddressForm::ServiceCentre, message.serviceCentre);
    } else {
        writer.Put(kDefaultServiceCentre);
    }
    const std::size_t centreLength = writer.Octets().size();
    EncodeTpdu(writer, message);
    writer.Require(writer.Octets().size() <= kMaxPduOctets, E_FAIL);
    if (Failed(writer.Status())) return writer.Status();

    pdu = {BytesToHex(writer.Octets()), writer.Octets().size() - centreLength};
    return S_OK;
}

}  // namespace vantor
