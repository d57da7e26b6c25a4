#include "services/messaging/message_requests.h"

#include "core/handler.h"
#include "core/port_log.h"
#include "services/messaging/concatenation.h"
#include "services/messaging/message_text.h"
#include "services/messaging/pdu.h"

namespace vantor {
namespace {

constexpr char kCtrlZ = 0x1A;

constexpr Mapping<DWORD, MessageStatus> kStatuses[] = {{0, MessageStatus::ReceivedUnread},
                                                       {1, MessageStatus::ReceivedRead},
                                                       {2, MessageStatus::StoredUnsent},
                                                       {3, MessageStatus::StoredSent}};

constexpr Mapping<std::string_view, MessageType> kSendCommands[] = {
    {"CMGS", MessageType::Submit}, {"CMGS", MessageType::Raw}, {"CMGC", MessageType::Command}};

// The indication goes to the voice-mail client, and the reader is told that there is nothing to read.
void DivertVoiceMailIndication(MessageInSimRecord& stored) {
    const MessageRecord& message = stored.message;
    if (message.type != MessageType::Deliver || message.deliver.coding.indication != WaitingKind::VoiceMail ||
        message.deliver.protocolId != ProtocolId::ReplaceType1 || !IsPelmarcVoiceMail(message.deliver)) {
        return;
    }
    BroadcastNotification(Notify::VoiceMailIndication, message);
    PortLogPrintf("<RIL_VMI>PelmarcVMI2\r\n");
    stored.status = MessageStatus::Unknown;
    stored.params = 0;
}

bool SkipAlphaField(Cursor& reply) {
    std::string_view alpha;
    return reply.MatchComma() && (!reply.LooksAt("\"") || reply.ReadQuotedString(alpha)) && reply.MatchComma();
}

HRESULT ParseReadMsg(Cursor reply, Blob& result) {
    DWORD status = 0;
    DWORD tpduLength = 0;
    std::string_view hex;
    if (!reply.MatchLineStart("+CMGR: ") || !reply.ReadDecimal(status) || !SkipAlphaField(reply) ||
        !reply.ReadDecimal(tpduLength) || !reply.MatchCrLf() || !reply.ReadUntilChar('\r', hex) || !reply.MatchCrLf()) {
        return E_FAIL;
    }
    const auto line = ReadPduLine(hex);
    if (!line || hex.size() != ServiceCentreFieldLength(*line) + std::uint64_t{2} * tpduLength) return E_FAIL;

    MessageInSimRecord stored{.params = MessageInSimRecord::kStatus | MessageInSimRecord::kMessage,
                              .status = ToClient(kStatuses, status).value_or(MessageStatus::Unknown)};
    const bool received = IsOneOf(stored.status, MessageStatus::ReceivedUnread, MessageStatus::ReceivedRead);
    const auto message = ParseMessagePDU(*line, received ? MessageDirection::Incoming : MessageDirection::Outgoing,
                                         ServiceCentreField::Present);
    if (!message) return E_FAIL;
    stored.message = *message;
    DivertVoiceMailIndication(stored);
    result = Blob::Of(stored);
    return S_OK;
}

HRESULT ParseWriteMsg(Cursor reply, Blob& result) {
    DWORD index = 0;
    if (!reply.FindAndSkip("+CMGW: ") || !reply.ReadDecimal(index) || !reply.MatchCrLf()) return E_FAIL;
    result = Blob::Of(index);
    return S_OK;
}

// The network's acknowledgement may follow the reference (3GPP TS 27.005 clause 4.3). The message is out either way.
HRESULT ParseReference(Cursor reply, Blob& result) {
    DWORD reference = 0;
    if (!reply.ReadDecimal(reference)) return E_FAIL;
    if (reply.MatchComma()) reply.SkipToLineEnd();
    if (!reply.MatchCrLf()) return E_FAIL;
    result = Blob::Of(reference);
    return S_OK;
}

HRESULT ParseSendMsg(Cursor reply, Blob& result) {
    return reply.FindAndSkip("+CMGS: ") || reply.FindAndSkip("+CMGC: ") ? ParseReference(reply, result) : E_FAIL;
}

HRESULT ParseSendStoredMsg(Cursor reply, Blob& result) {
    return reply.MatchLineStart("+CMSS: ") ? ParseReference(reply, result) : E_FAIL;
}

// The reference of a message that went out, seen as soon as its line is read: a report may come in the same read as
// the reply, even ahead of its final result.
template <std::invocable Part>
ReplyWatcher NoteReferenceOf(HRESULT (*parse)(Cursor, Blob&), Part part) {
    return [parse, part](std::string_view line) {
        Blob result;
        if (Failed(parse(Cursor(line), result))) return;
        if (const auto reference = result.As<DWORD>()) NoteReference(*reference, part());
    };
}

// What a send from storage will send. A message deleted is no part any more: what a later write puts at its index is
// another message.
ReplyParser ParseWriteMsgOf(std::optional<ReportedPart> part) {
    return [part = std::move(part)](Cursor reply, Blob& result) {
        const HRESULT parsed = ParseWriteMsg(reply, result);
        const auto index = result.As<DWORD>();
        if (!Failed(parsed) && index) NoteStoredMessage(*index, part);
        return parsed;
    };
}

ReplyParser ParseDeleteMsgAt(DWORD index) {
    return [index](Cursor, Blob&) {
        ForgetStoredMessage(index);
        return S_OK;
    };
}

std::string SendCommand(std::string_view name, DWORD argument, DWORD options) {
    return Format("AT%s+%s=%u\r", options & SendOption::MoreFollow ? "+CMMS=1;" : "", name, argument);
}

}  // namespace

HRESULT RILDrv_ReadMsg(CRilInstanceHandle& instance, DWORD index) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = Format("AT+CMGR=%u\r", index), .api = Api::ReadMsg, .parser = ParseReadMsg});
}

HRESULT RILDrv_DeleteMsg(CRilInstanceHandle& instance, DWORD index) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = Format("AT+CMGD=%u\r", index),
                               .api = Api::DeleteMsg,
                               .parser = ParseDeleteMsgAt(index),
                               .notification = CRilNotification::Of(Notify::MessageDeleted, index)});
}

HRESULT RILDrv_WriteMsg(CRilInstanceHandle& instance, const MessageRecord& message, MessageStatus status) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    EncodedPdu pdu;
    if (const HRESULT encoded = EncodeMessagePDU(message, pdu); Failed(encoded)) return encoded;
    const auto modemStatus = ToModem(kStatuses, status);
    if (!modemStatus) return E_INVALIDARG;
    return QueueCmd(instance, {.text = Format("AT+CMGW=%u,%u\r", pdu.tpduLength, *modemStatus),
                               .secondText = pdu.hex + kCtrlZ,
                               .api = Api::WriteMsg,
                               .options = CmdOpt::TwoPart,
                               .parser = ParseWriteMsgOf(ReportedPartOf(message)),
                               .notification = CRilNotification::FromReply(Notify::MessageStored)});
}

HRESULT RILDrv_SendMsg(CRilInstanceHandle& instance, const MessageRecord& message, DWORD options) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto name = ToModem(kSendCommands, message.type);
    if (!name) return E_INVALIDARG;
    EncodedPdu pdu;
    if (const HRESULT encoded = EncodeMessagePDU(message, pdu); Failed(encoded)) return encoded;

    return QueueCmd(instance,
                    {.text = SendCommand(*name, pdu.tpduLength, options),
                     .secondText = pdu.hex + kCtrlZ,
                     .api = Api::SendMsg,
                     .options = CmdOpt::TwoPart | CmdOpt::MayWaitForPin,
                     .parser = ParseSendMsg,
                     .onReply = NoteReferenceOf(ParseSendMsg, [part = ReportedPartOf(message)] { return part; })});
}

HRESULT RILDrv_SendStoredMsg(CRilInstanceHandle& instance, DWORD index, DWORD options) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance,
                    {.text = SendCommand("CMSS", index, options),
                     .api = Api::SendStoredMsg,
                     .options = CmdOpt::MayWaitForPin,
                     .parser = ParseSendStoredMsg,
                     .onReply = NoteReferenceOf(ParseSendStoredMsg, [index] { return StoredMessage(index); })});
}

HRESULT RILDrv_SendMsgAcknowledgement(CRilInstanceHandle& instance, BOOL success) {
    enum { kAccepted = 1, kRefused };
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(
        instance, {.text = Format("AT+CNMA=%u\r", success ? kAccepted : kRefused), .api = Api::SendMsgAcknowledgement});
}

}  // namespace vantor
