#include "services/toolkit/toolkit_requests.h"

#include "core/handler.h"

namespace vantor {
namespace {

constexpr std::size_t kMaxTerminalResponseSize = 1024;

namespace Tag {
constexpr BYTE CommandDetails = 0x01;
constexpr BYTE DeviceIdentities = 0x02;
constexpr BYTE Result = 0x03;
constexpr BYTE EventList = 0x19;
constexpr BYTE EventDownload = 0xD6;
}  // namespace Tag

constexpr BYTE kSim = 0x81;
constexpr BYTE kTerminal = 0x82;

constexpr Mapping<DWORD, ToolkitEndCause> kEndCauses[] = {
    {0xFFFFFFFF, ToolkitEndCause::Unknown},
    {0, ToolkitEndCause::UserStoppedRedial},
    {1, ToolkitEndCause::EndOfRedial},
    {2, ToolkitEndCause::UserEndedSession},
};

// Tag, length and value. All values here are short enough for a length of one byte.
void AppendObject(Blob& objects, BYTE tag, ByteView value) {
    objects.Append(tag).Append(static_cast<BYTE>(value.size())).AppendArray(value);
}

Blob BuildTerminalResponse(const ToolkitResponseRecord& record, ByteView furtherObjects) {
    using Record = ToolkitResponseRecord;
    const auto field = [&](DWORD bit, DWORD value, BYTE otherwise = 0) {
        return record.params & bit ? static_cast<BYTE>(value) : otherwise;
    };
    Bytes result{static_cast<BYTE>(record.result)};
    if (record.params & Record::kAdditionalInfo) result.push_back(static_cast<BYTE>(record.additionalInfo));

    Blob response;
    AppendObject(response, field(Record::kTag, record.tag, Tag::CommandDetails),
                 std::array{field(Record::kNumber, record.number), field(Record::kType, record.type),
                            field(Record::kQualifier, record.qualifier)});
    AppendObject(response, Tag::DeviceIdentities, std::array{kTerminal, kSim});
    AppendObject(response, Tag::Result, result);
    return response.AppendArray(furtherObjects);
}

std::string BuildSatEnvelopeHex(DWORD event) {
    Blob objects, envelope;
    AppendObject(objects, Tag::DeviceIdentities, std::array{kTerminal, kSim});
    AppendObject(objects, Tag::EventList, std::array{static_cast<BYTE>(event)});
    AppendObject(envelope, Tag::EventDownload, objects.View());
    return BytesToHex(envelope.View());
}

HRESULT ParseSimToolkitEnvelopeReply(Cursor reply, Blob& result) {
    std::string_view hex;
    if (!reply.MatchLineStart("+GTKE: ") || !reply.ReadUntilChar('\r', hex) || !reply.MatchCrLf()) return E_FAIL;
    result = Blob::OfArray(HexToBytes(hex));
    return S_OK;
}

}  // namespace

HRESULT GetSimToolkitProfile(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    DebugPrint("GetSimToolkitProfile: Radio will handle it and exit.");
    return E_NOTIMPL;
}

HRESULT SetSimToolkitProfile(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    DebugPrint("SetSimToolkitProfile: radio will handle it and exit.");
    return S_OK;
}

HRESULT RILDrv_SendSimToolkitEnvelopeCmd(CRilInstanceHandle& instance, InputView envelope) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = BuildHexCommand("AT+GTKE=", envelope.Rest(), "\r"),
                               .api = Api::SendSimToolkitEnvelopeCmd,
                               .parser = ParseSimToolkitEnvelopeReply});
}

HRESULT SendSimToolkitCmdResponse(CRilInstanceHandle& instance, InputView input) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    ToolkitResponseRecord record;
    if (!input.Read(record)) return E_INVALIDARG;
    const Blob response = BuildTerminalResponse(record, input.Rest());
    if (response.Size() > kMaxTerminalResponseSize) return E_INVALIDARG;

    DebugPrint("SendSimToolkitCmdResponse: STK,+GTKR=,%d.", response.Size());
    return QueueCmd(
        instance, {.text = BuildHexCommand("AT+GTKR=", response.View(), "\r"), .api = Api::SendSimToolkitCmdResponse});
}

HRESULT RILDrv_TerminateSimToolkitSession(CRilInstanceHandle& instance, ToolkitEndCause cause) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto number = ToModem(kEndCauses, cause);
    if (!number) return E_INVALIDARG;
    return QueueCmd(instance, {.text = Format("AT+GTKT=%u\r", *number), .api = Api::TerminateSimToolkitSession});
}

HRESULT RILDrv_SendSimToolkitEventDownload(CRilInstanceHandle& instance, DWORD event) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance,
                    {.text = "AT%SATE=" + BuildSatEnvelopeHex(event) + '\r', .api = Api::SendSimToolkitEventDownload});
}

}  // namespace vantor
