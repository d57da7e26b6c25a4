#include "services/calls/ussd.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "vantor/supplementary.h"

namespace vantor {

std::atomic<bool> g_fUssdSessionActive = false;

namespace {

constexpr Milliseconds kSessionLength = 60s;

DWORD g_dwUssdRequestTick = 0;  // of the command thread
std::atomic<bool> g_fUssdHookArmed = false;
const StartsAfresh kFreshStart(g_fUssdSessionActive, g_dwUssdRequestTick, g_fUssdHookArmed);

// The text may be a top-up code or a banking PIN, so no log shows it.
HRESULT QueueUssd(CRilInstanceHandle& instance, std::string_view quotedHex, ReplyParser parser = nullptr) {
    return QueueCmd(instance, {.text = Format("AT+CUSD=1,%s,15\r", quotedHex),
                               .api = Api::SendSupServiceData,
                               .options = CmdOpt::Unlogged,
                               .parser = std::move(parser)});
}

std::string QuotedHex(std::string_view text) {
    return BuildHexCommand("\"", AsBytes(text), "\"");
}

std::optional<std::string> ServiceCode(DWORD digit) {
    if (digit == kNoServiceDigit) return "#37#";
    return digit < kDecimalDigits.size() ? std::optional{Format("#37*%u#", digit)} : std::nullopt;
}

// By the coding schemes of 3GPP TS 23.038 clause 5.
std::optional<std::u16string> DecodeHookText(std::string_view text, DWORD scheme) {
    constexpr DWORD kLastLanguage = 0x0F;
    constexpr DWORD kUcs2WithLanguage = 0x11;
    constexpr DWORD kGroupAndAlphabet = 0xCC;
    constexpr DWORD kGeneralUcs2 = 0x48;
    if ((scheme & kGroupAndAlphabet) == kGeneralUcs2 || HasAll(scheme, kUcs2WithLanguage)) {
        return HexToUnicodeString(text);
    }
    if (scheme > kLastLanguage) return std::nullopt;
    return DecodeUSSDString(text);
}

// +CUSD: <m>[,<text>[,<scheme>]]. The result is narrow text, filled up to one byte for each pair of digits.
HRESULT ParseUssdHookRsp(Cursor reply, Blob& result) {
    constexpr DWORD kActionRequired = 1;
    constexpr DWORD kTypeCount = 6;
    g_fUssdHookArmed = false;
    // An empty "UssdHook" leaves the modem's own OK, which has no text for the client.
    if (!reply.MatchLineStart("+CUSD: ")) return S_OK;
    DWORD type = 0;
    if (!reply.ReadDecimalBelow(kTypeCount, type)) return E_FAIL;

    if (reply.MatchComma()) {
        std::string_view encoded;
        DWORD scheme = 0;
        if (!reply.ReadQuotedString(encoded)) return E_FAIL;
        if (reply.MatchComma()) std::ignore = reply.ReadDecimal(scheme);
        const auto text = DecodeHookText(encoded, scheme);
        if (!text) return E_FAIL;
        result = Blob::OfArray(WideToNarrowCopy(*text));
        result.Resize(encoded.size() / 2);
    }
    if (type == kActionRequired) {
        BroadcastNotification(Notify::UssdData, UssdRecord{.status = UssdStatus::NoActionRequired});
    }
    return S_OK;
}

}  // namespace

HRESULT RILDrv_SendSupServiceData(CRilInstanceHandle& instance, InputView input) {
    // The modem takes command lines of 259 characters.
    constexpr std::size_t kMaxQuotedLength = 245;
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    std::u16string text;
    for (WCHAR character = 0; input.Read(character) && character != 0;) text += character;
    const auto quoted = WriteQuotedText(Encoding::GsmPackedHex, text, Ucs2Fallback::No);
    if (!quoted || quoted->size() > kMaxQuotedLength) return E_FAIL;
    return QueueUssd(instance, *quoted);
}

HRESULT RILDrv_CancelSupServiceDataSession(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = "AT+CUSD=2\r", .api = Api::CancelSupServiceDataSession});
}

HRESULT RILDrv_SendUssdServiceCode(CRilInstanceHandle& instance, DWORD digit) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto code = ServiceCode(digit);
    return code ? QueueUssd(instance, QuotedHex(*code)) : E_INVALIDARG;
}

HRESULT RILDrv_SendUssdHook(CRilInstanceHandle& instance, DWORD digit) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto code = ServiceCode(digit);
    if (!code) return E_INVALIDARG;
    if (digit == kNoServiceDigit && GetRegistryBOOL(Key::Oem, "EnableUssdHook")) g_fUssdHookArmed = true;
    return QueueUssd(instance, QuotedHex("*" + *code), g_fUssdHookArmed ? ParseUssdHookRsp : ReplyParser());
}

void TrackUssdSession(const CCommand& command) {
    if (command.api == Api::SendSupServiceData) {
        g_fUssdSessionActive = true;
        g_dwUssdRequestTick = TickCount();
    } else if (ElapsedSince(g_dwUssdRequestTick) > kSessionLength) {
        g_fUssdSessionActive = false;
    }
}

void ApplyUssdHook(const SentCommand& command, CResponse& reply) {
    constexpr std::size_t kCapacity = 260;
    if (command.api != Api::SendSupServiceData || !g_fUssdHookArmed.exchange(false) || !reply.IsOk()) return;
    const auto text = GetRegistryString(Key::Oem, "UssdHook", kCapacity).value_or(u"Command Sent...");
    if (!text.empty()) reply.text = Format("+CUSD: 0,%s,0\r\n0\r", QuotedHex(WideToNarrowCopy(text)));
}

void AnnounceUssdCancel(const CCommand& command, const CResponse& response) {
    if (command.api == Api::CancelSupServiceDataSession && response.IsOk()) {
        BroadcastNotification(Notify::UssdTerminated);
    }
}

// While "UDU" is set, the network's texts go to the operator's self-service program.
void EndSelfServiceSession(const CCommand& command) {
    if (command.api != Api::SendSupServiceData || !GetRegistryBOOL(Key::Snapin, "UDU")) return;
    SetRegistryDWORD(Key::Snapin, "UDU", 0);
    SetRegistryString(Key::Snapin, "UD", u"");
}

std::optional<std::u16string> DecodeUSSDString(std::string_view text) {
    if (const auto codes = CheckedHexToBytes(text)) return GsmToUnicode(*codes);
    return DecodeSimAlphaId(AsBytes(text));
}

}  // namespace vantor
