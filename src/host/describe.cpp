#include "host/describe.h"

#include "core/util/buffers.h"
#include "core/util/codecs.h"
#include "core/util/format.h"
#include "host/names.h"
#include "vantor/network.h"

namespace vantor::host {
namespace {

// The word for an enumerator, from those for 0, 1, 2 and so on.
std::string Word(auto value, std::initializer_list<const char*> words) {
    return Raw(value) < words.size() ? std::data(words)[Raw(value)] : std::to_string(Raw(value));
}

std::string Describe(RegStatus status) {
    return Word(status, {"unknown", "not registered", "home", "searching", "denied", "roaming"});
}

std::string Describe(DisconnectReason reason) {
    return Word(reason, {"0", "by this side", "by the other side", "3", "busy"});
}

std::string Describe(CallType type) {
    return Word(type, {"unknown", "voice", "data", "fax", "voice then data", "voice and data"});
}

std::string Describe(const RingInfoRecord& ring) {
    return Describe(ring.callType);
}

std::string Describe(const ConnectInfoRecord& connection) {
    return Describe(connection.callType);
}

std::string Describe(const EquipmentStateRecord& state) {
    std::string ready = Format("ready 0x%02X", state.readyState);
    if (!(state.params & EquipmentStateRecord::kRadioSupport)) return ready;
    return Format("radio %s, %s", Word(state.radioSupport, {"unknown", "off", "on"}), ready);
}

using host::Describe;

template <class Record>
std::string DescribeAs(const Blob& data, std::size_t offset = 0) {
    Record record;
    return ByteReader(data.View()).From(offset).Read(record) ? Describe(record) : "";
}

std::string ChiefFields(Notify code, const Blob& data) {
    constexpr std::size_t kBehindSizeAndMask = 8;
    constexpr std::size_t kUssdTextOffset = 12;
    switch (code) {
        case Notify::Ring: return DescribeAs<RingInfoRecord>(data);
        case Notify::Connect: return DescribeAs<ConnectInfoRecord>(data);
        case Notify::Disconnect: return DescribeAs<DisconnectReason>(data);
        case Notify::CallProgress: return DescribeAs<CallInfoRecord>(data);
        case Notify::CallerId:
        case Notify::DialedId: return DescribeAs<AddressRecord>(data, kBehindSizeAndMask);
        case Notify::Message:
        case Notify::MessageCopy: return DescribeAs<MessageRecord>(data);
        case Notify::RegistrationStatus:
        case Notify::GprsRegistrationStatus: return DescribeAs<RegStatus>(data);
        case Notify::SignalQuality: return DescribeAs<SignalQualityRecord>(data);
        case Notify::EquipmentState: return DescribeAs<EquipmentStateRecord>(data);
        case Notify::AtTraffic: return data.As<AtTrafficRecord>().value_or(AtTrafficRecord{}).text;
        case Notify::UssdData:
        case Notify::UssdActionRequired: {
            std::u16string text;
            return ByteReader(data.View()).From(kUssdTextOffset).ReadTerminated(text) ? Format("\"%s\"", text) : "";
        }
        default: return DescribeWords(data);
    }
}

std::string TextOf(const UserData& data, Alphabet alphabet) {
    const ByteReader text(data.text);
    switch (alphabet) {
        case Alphabet::EightBit: return BytesToHex(text.First(data.textLength).Rest());
        case Alphabet::Ucs2:
            return Format("%s", HexToUnicodeString(BytesToHex(text.First(2 * data.textLength).Rest())));
        default: return Format("%s", GsmToUnicode(ByteReader(UnpackSeptets(data.text)).First(data.textLength).Rest()));
    }
}

}  // namespace

std::string Describe(const AddressRecord& address) {
    if (!(address.params & AddressRecord::kAddress)) return "no number";
    return Format("%s%s", address.type == AddressType::International ? "+" : "", address.address);
}

std::string Describe(const CallInfoRecord& call) {
    return Format("call %u: %s %s %s, %s", call.callId, Describe(call.callType),
                  Word(call.direction, {"with", "from", "to"}), Describe(call.address),
                  Word(call.status, {"unknown", "active", "held", "dialling", "alerting", "ringing", "waiting"}));
}

std::string Describe(const SignalQualityRecord& signal) {
    return signal.strength == SignalQualityRecord::kUnknown ? "no signal" : Format("%d dBm", signal.strength);
}

std::string Describe(const MessageRecord& message) {
    if (message.type == MessageType::Submit) {
        const SubmitFields& out = message.submit;
        return Format("to %s: \"%s\"", Describe(out.destination), TextOf(out.userData, out.coding.alphabet));
    }
    if (message.type != MessageType::Deliver) return Format("of type 0x%X", message.type);
    const DeliverFields& in = message.deliver;
    return Format("from %s: \"%s\"", Describe(in.originator), TextOf(in.userData, in.coding.alphabet));
}

std::string Describe(Result result, const Blob& data) {
    if (result == Result::Error) return "ERROR " + NameOfError(data.As<HRESULT>().value_or(E_FAIL));
    return Word(result, {"no result", "OK", "NO CARRIER", "ERROR", "NO DIALTONE", "BUSY", "NO ANSWER", "ABORTED"});
}

std::string Describe(Notify code, const Blob& data) {
    const std::string fields = ChiefFields(code, data);
    return NameOf(code) + (fields.empty() ? "" : ": " + fields);
}

std::string DescribeWords(const Blob& data) {
    constexpr std::size_t kShownBytes = 8 * sizeof(LONG);
    std::string text;
    ByteReader shown = ByteReader(data.View()).First(kShownBytes);
    for (LONG word = 0; shown.Read(word);) text += Format("%s%d", text.empty() ? "" : ", ", word);
    return data.Size() > kShownBytes || !shown.AtEnd() ? Format("%s ... (%u bytes)", text, data.Size()) : text;
}

}  // namespace vantor::host
