#include "services/data/packet_contexts.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "services/data/context_state.h"
#include "services/data/data_values.h"
#include "services/data/parameters.h"

namespace vantor {
namespace {

using Context = GprsContextRecord;

constexpr std::string_view kLinkvane = R"(HKEY_LOCAL_MACHINE\Software\OEM\Linkvane)";
constexpr std::string_view kNameCharacters = "ABDCEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890.-";
constexpr Milliseconds kPauseAfterDataMode = 1500ms;
constexpr Milliseconds kDeactivationTimeout = 60s;

constexpr Mapping<DWORD, PdpCompression> kCompressions[] = {{0, PdpCompression::Off}, {1, PdpCompression::On}};
constexpr Mapping<std::string_view, Layer2Protocol> kLayer2Protocols[] = {{"NULL", Layer2Protocol::Null},
                                                                          {"PPP", Layer2Protocol::Ppp},
                                                                          {"PAD", Layer2Protocol::Pad},
                                                                          {"X25", Layer2Protocol::X25}};

// When data mode was first asked for since the last activation or deactivation.
Guarded<std::optional<DWORD>> g_dataModeTick;
const StartsAfresh kFreshStart(g_dataModeTick);

bool ReadName(Cursor& line, std::span<WCHAR> field) {
    std::string_view name;
    if (!line.MatchComma() || !line.ReadQuotedString(name)) return false;
    SafeCopyW(field, AnsiToWide(name));
    return true;
}

// True if options follow the fixed fields.
bool ReadContextFields(Cursor& line, Context& context) {
    if (!line.ReadDecimal(context.contextId)) return false;
    context.params |= Context::kContextId;
    if (!line.MatchComma()) return false;
    if (std::string_view name; line.ReadQuotedString(name)) {
        context.type = PdpType{ToClient(kPdpTypes, name).value_or(0)};
        if (context.type != PdpType::Unknown) context.params |= Context::kType;
    }
    if (!ReadName(line, context.accessPoint)) return false;
    context.params |= Context::kAccessPoint;
    if (!ReadName(line, context.address)) return false;
    context.params |= Context::kAddress;
    if (!line.MatchComma() || !line.ReadMapped(kCompressions, context.dataCompression)) return false;
    context.params |= Context::kDataCompression;
    if (!line.MatchComma() || !line.ReadMapped(kCompressions, context.headerCompression)) return false;
    context.params |= Context::kHeaderCompression;
    return line.MatchComma();
}

HRESULT ParseGetGPRSContextList(Cursor reply, Blob& result) {
    return ParseLines(reply, result, "+CGDCONT: ", [](Cursor line, Blob& list) {
        Context context;
        const bool hasOptions = ReadContextFields(line, context);
        if (hasOptions) context.params |= Context::kOptions;
        AppendWithOptions(list, context, hasOptions ? std::string(line.Rest()) + '\0' : "");
    });
}

HRESULT ParseGetGPRSContextActivatedList(Cursor reply, Blob& result) {
    return ParseLines(reply, result, "+CGACT: ", [](Cursor line, Blob& list) {
        ContextActivationRecord entry;
        std::ignore = ReadDecimals(line, entry.contextId, entry.activated);
        list.Append(entry);
    });
}

HRESULT ParseGetGPRSAddress(Cursor reply, Blob& result) {
    DWORD contextId = 0;
    std::string_view address;
    if (reply.MatchLineStart("+CGPADDR: ") && reply.ReadDecimal(contextId) && reply.MatchComma() &&
        !(reply.ReadUntilChar('\r', address) && reply.MatchCrLf())) {
        return E_FAIL;
    }
    result = Blob::OfArray(AnsiToWide(address)).Append(u'\0');
    return S_OK;
}

// The field need not be terminated. A name of which nothing may be sent is refused rather than sent empty, which would
// give the context the network's default.
std::optional<std::string> FilterName(std::span<const WCHAR> field) {
    const std::u16string_view text = FieldText(field).value_or(std::u16string_view(field.data(), field.size()));
    std::string name = FilterAllowedChars(WideToLatin1(text), kNameCharacters);
    if (name.empty() && !text.empty()) return std::nullopt;
    return name;
}

std::optional<std::string> CheckOptions(InputView input, DWORD length) {
    ByteView bytes;
    if (!input.ReadBytes(length, bytes)) return std::nullopt;
    const std::string_view text = AsText(bytes);
    return CheckOutsideText(text.substr(0, text.find('\0')), Field::ParameterList);
}

std::optional<std::vector<DWORD>> ReadContextIds(InputView input, DWORD count) {
    std::vector<DWORD> ids;
    while (ids.size() < count) {
        if (!input.Read(ids.emplace_back())) return std::nullopt;
    }
    return ids;
}

void NoteDataModeEntry() {
    const auto tick = g_dataModeTick.Lock();
    if (*tick) return;
    *tick = TickCount();
    DebugPrint("RILDrv_EnterGPRSDataMode:Delay CGACT is enabled. TickCount: %d", **tick);
}

void WaitOutDataModePause() {
    const auto tick = g_dataModeTick.Exchange(std::nullopt);
    const Milliseconds elapsed = tick ? ElapsedSince(*tick) : kPauseAfterDataMode;
    if (elapsed >= kPauseAfterDataMode) return;
    DebugPrint("RILDrv_SetGPRSContextActivated: Sleep 1.5 seoncds after entering GPRS data mode.");
    SleepUnlessQuit(kPauseAfterDataMode - elapsed);
}

}  // namespace

HRESULT RILDrv_GetGPRSContextList(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    return QueueCmd(instance,
                    {.text = "AT+CGDCONT?\r", .api = Api::GetGPRSContextList, .parser = ParseGetGPRSContextList});
}

HRESULT RILDrv_SetGPRSContext(CRilInstanceHandle& instance, const GprsContextRecord& context, InputView options) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    if (g_fTest8Workaround) {
        DebugPrint("ENABLE_WORKAROUND_FOR_TEST8,Force RILDrv_SetGPRSContext return E_NOTIMPL.");
        return E_NOTIMPL;
    }
    constexpr std::size_t kMaxAccessPointLength = 63;
    ParameterList fields(context.params);
    fields.AddQuoted(Context::kType, ToModem(kPdpTypes, Raw(context.type)))
        .AddQuoted(Context::kAccessPoint, FilterName(std::span(context.accessPoint).first(kMaxAccessPointLength)))
        .AddQuoted(Context::kAddress, FilterName(context.address))
        .Add(Context::kDataCompression, ToModem(kCompressions, context.dataCompression))
        .Add(Context::kHeaderCompression, ToModem(kCompressions, context.headerCompression));
    if (context.params & Context::kOptions) {
        fields.AddText(Context::kOptions, CheckOptions(options, context.optionsLength));
    }
    if (!fields.IsValid()) return E_INVALIDARG;
    return QueueCmd(
        instance, {.text = Format("AT+CGDCONT=%u,%s\r", context.contextId, fields.Text()), .api = Api::SetGPRSContext});
}

HRESULT RILDrv_DeleteGPRSContext(CRilInstanceHandle& instance, DWORD contextId) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    return QueueCmd(instance, {.text = Format("AT+CGDCONT=%u\r", contextId), .api = Api::DeleteGPRSContext});
}

// An activation is not sent: entering data mode brings the context up.
HRESULT RILDrv_SetGPRSContextActivated(CRilInstanceHandle& instance, DWORD contextId, BOOL activate) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    WaitOutDataModePause();
    return QueueCmd(instance, {.text = Format("AT+CGACT=%u,%u\r", activate != FALSE, contextId),
                               .api = Api::SetGPRSContextActivated,
                               .options = activate ? CmdOpt::NotSent : CmdOpt::PacketContext,
                               .context = contextId});
}

HRESULT RILDrv_GetGPRSContextActivatedList(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    return QueueCmd(
        instance,
        {.text = "AT+CGACT?\r", .api = Api::GetGPRSContextActivatedList, .parser = ParseGetGPRSContextActivatedList});
}

HRESULT RILDrv_EnterGPRSDataMode(CRilInstanceHandle& instance, InputView input) {
    DataModeRequest request;
    DWORD contextId = 0;
    if (!CheckInstanceAccess(instance) || !input.Read(request)) return E_INVALIDARG;
    const bool namesContext = request.contextCount > 0;
    if (namesContext && !input.Read(contextId)) return E_INVALIDARG;

    // While another program has taken a channel, no client gets data mode, and that channel's context stays up.
    const DWORD takenChannel = GetRegistryDWORD(kLinkvane, "ChannelID").value_or(0);
    if (contextId != takenChannel && IsContextActive(contextId)) {
        QueueCmdIgnoreRsp({.text = Format("AT+CGACT=0,%u\r", contextId),
                           .options = CmdOpt::PacketContext,
                           .timeout = kDeactivationTimeout,
                           .context = contextId},
                          kForever);
    }
    SetRegistryString(Key::Platform, "DataPort", u"SMD1:");

    CommandSpec dial{.text = namesContext ? Format("ATD*99***%u#\r", contextId) : "ATD*99***#\r",
                     .api = Api::EnterGPRSDataMode,
                     .context = contextId};
    if (takenChannel != 0) {
        dial.options = CmdOpt::NotSent;
        dial.parser = [](Cursor, Blob&) { return E_FAIL; };
    }
    const HRESULT requestId = QueueCmd(instance, std::move(dial));
    if (!Failed(requestId)) NoteDataModeEntry();
    return requestId;
}

HRESULT RILDrv_GetGPRSAddress(CRilInstanceHandle& instance, DWORD contextId) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    return QueueCmd(
        instance,
        {.text = Format("AT+CGPADDR=%u\r", contextId), .api = Api::GetGPRSAddress, .parser = ParseGetGPRSAddress});
}

HRESULT RILDrv_GPRSAnswer(CRilInstanceHandle& instance, const GprsAnswerRequest& answer, InputView contextIds) {
    const auto protocol = ToModem(kLayer2Protocols, answer.protocol);
    const auto ids = ReadContextIds(contextIds, answer.contextCount);
    if (!CheckInstanceAccess(instance) || !protocol || !ids) return E_INVALIDARG;

    std::string text = Format("AT+CGANS=%u,\"%s\"", answer.accept != FALSE, *protocol);
    for (const DWORD id : *ids) text += Format(",%u", id);
    return QueueCmd(instance, {.text = text + "\r", .api = Api::GPRSAnswer});
}

}  // namespace vantor
