#include "extensions/replies.h"

#include "core/util/debug_log.h"
#include "core/util/decimal_list.h"
#include "core/util/strings.h"
#include "extensions/card_reader.h"
#include "radio/network_lock.h"
#include "radio/sim_state.h"
#include "services/calls/disconnect_cause.h"
#include "services/network/serving_network.h"
#include "vantor/extensions.h"

namespace vantor {
namespace {

constexpr std::size_t kResultSize = 260;
using TextResult = std::array<char, kResultSize>;

template <PlainRecord T>
HRESULT Give(Blob& result, const T& value) {
    result = Blob::Of(value);
    return S_OK;
}

template <std::size_t count = 1>
HRESULT ParseDecimals(Cursor reply, Blob& result, std::string_view prefix) {
    std::array<DWORD, count> values{};
    return ReadDecimalLine(reply, prefix, values) ? Give(result, values) : E_FAIL;
}

std::optional<DWORD> ReadHexLine(Cursor reply, std::string_view prefix) {
    DWORD value = 0;
    if (!reply.MatchLineStart(prefix) || !reply.ReadHex(value) || !reply.MatchCrLf()) return std::nullopt;
    return value;
}

HRESULT ParseHex(Cursor reply, Blob& result, std::string_view prefix) {
    const auto value = ReadHexLine(reply, prefix);
    return value ? Give(result, *value) : E_FAIL;
}

// <prefix><number>,"<text>", with no line end before it.
bool ReadCountedText(Cursor reply, std::string_view prefix, DWORD& count, std::string_view& text,
                     std::size_t maxLength) {
    return reply.MatchPrefix(prefix) && reply.ReadDecimal(count) && reply.MatchComma() &&
           reply.ReadQuotedString(text, maxLength);
}

HRESULT FailAt(std::string_view parser, DWORD line = __builtin_LINE()) {
    DebugPrint("%s: ERROR: %s line %d.", parser, "replies.cpp", line);
    return E_FAIL;
}

}  // namespace

HRESULT ParseBandSetting(Cursor reply, Blob& result) {
    return ParseDecimals(reply, result, "+BANDSET: ");
}

HRESULT ParseVKKSimExpired(Cursor reply, Blob& result) {
    return ParseDecimals(reply, result, "+VKK_SIM_EXPIRED: ");
}

HRESULT ParseISIMS(Cursor reply, Blob& result) {
    return ParseDecimals(reply, result, "+ISIMS: ");
}

HRESULT ParseSDLOG(Cursor reply, Blob& result) {
    return ParseDecimals(reply, result, "@SDLOG: ");
}

HRESULT ParseCPBC(Cursor reply, Blob& result) {
    return ParseDecimals(reply, result, "+CPBC: ");
}

HRESULT ParseUARTSwitch(Cursor reply, Blob& result) {
    return ParseDecimals(reply, result, "@UART: ");
}

HRESULT ParseHSDPA(Cursor reply, Blob& result) {
    return ParseDecimals(reply, result, "+HSDPA: ");
}

HRESULT ParseTalkState(Cursor reply, Blob& result) {
    return ParseHex(reply, result, "@TALK: ");
}

HRESULT ParseSimLockState(Cursor reply, Blob& result) {
    const auto state = ReadHexLine(reply, "@SIMLOCK= ");
    if (!state) return E_FAIL;
    g_bCachedSimLockState = static_cast<BYTE>(*state);
    return Give(result, *state);
}

HRESULT ParseSimLockTime(Cursor reply, Blob& result) {
    return ParseHex(reply, result, "@LOCKTIME: ");
}

HRESULT ParseSapGetCRStatus(Cursor reply, Blob& result) {
    const auto status = ReadHexLine(reply, "@CRS: ");
    if (!status) return E_FAIL;
    DebugPrint("ParseSapGetCRStatus: value: 0x%x.", *status);
    return Give(result, *status);
}

HRESULT ParseDevSpecificADC(Cursor reply, Blob& result) {
    if (!reply.FindAndSkip("ADC 1 =")) return E_FAIL;
    while (reply.MatchPrefix(" ")) continue;
    if (!reply.MatchPrefix("0x")) reply.SkipOptional("0X");
    DWORD value = 0;
    return reply.ReadHex(value) ? Give(result, value) : E_FAIL;
}

HRESULT ParseGprsAutoAttach(Cursor reply, Blob& result) {
    return ParseDecimals<3>(reply, result, "+CGAATT: ");
}

HRESULT ParsePinCounters(Cursor reply, Blob& result) {
    std::array<DWORD, 4> attemptsLeft{};
    return reply.MatchLineStart("+CPINC: ") && ReadDecimals(reply, attemptsLeft) ? Give(result, attemptsLeft) : E_FAIL;
}

HRESULT ParseA5X(Cursor reply, Blob& result) {
    std::array<DWORD, 2> values{};
    return ReadDecimalLine(reply, "+A5X: ", values) ? Give(result, values.back()) : E_FAIL;
}

HRESULT ParseQueryBandCap(Cursor reply, Blob& result) {
    BandCapabilityResult capability;
    if (!reply.MatchLineStart("+QBANDCAP: ") || !reply.ReadDecimal(capability.selector)) return E_FAIL;
    for (DWORD& bands : capability.bands) {
        if (!reply.MatchComma() || !reply.ReadHex(bands)) return E_FAIL;
    }
    return reply.MatchCrLf() ? Give(result, capability) : E_FAIL;
}

HRESULT ParseQueryBandRange(Cursor reply, Blob& result) {
    static constexpr ValueFlagRow kSelectors[] = {{0, 0x1}, {1, 0x2}, {2, 0x4}, {3, 0x8}, {4, 0x10}, {5, 0x20}};
    DWORD flags = 0;
    const bool read =
        reply.MatchLineStart("+QBANDCAP: ") && reply.ReadValueListFlags(kSelectors, flags) && reply.MatchCrLf();
    return read ? Give(result, flags) : E_FAIL;
}

HRESULT ParseDevSpecificText(Cursor reply, Blob& result) {
    TextResult text{};
    return reply.ReadUntilChar('\r', text) ? Give(result, text) : E_FAIL;
}

HRESULT ParseStkGetEVL(Cursor reply, Blob& result) {
    DWORD count = 0;
    std::string_view events;
    if (!ReadCountedText(reply, "+GEVL: ", count, events, kResultSize - 1)) return FailAt("ParseStkGetEVL");
    TextResult text{};
    SafeCopyA(text, events);
    return Give(result, text);
}

HRESULT ParseStkGetIMG(Cursor reply, Blob& result) {
    DWORD count = 0;
    std::string_view hex;
    if (!ReadCountedText(reply, "+GIMG: ", count, hex, 2 * kResultSize - 1)) return FailAt("ParseStkGetIMG");
    result = Blob::OfArray(HexToBytes(hex));
    if (count < result.Size()) result.Resize(count);
    return S_OK;
}

HRESULT ParseGTKE(Cursor reply, Blob& /*result*/) {
    return reply.LooksAt("+GTKE: ") ? S_OK : E_FAIL;
}

HRESULT ParseQueryEXTONE(Cursor reply, Blob& result) {
    ToneBitmapResult head;
    std::string_view hex;
    if (!reply.MatchLineStart("+QEXTONE: ") || !reply.ReadDecimal(head.toneCount) || !reply.MatchComma() ||
        !reply.ReadUntilChar('\r', hex)) {
        return E_FAIL;
    }
    if (head.toneCount == 0) return S_OK;

    // A short bitmap lacks only tones that the modem does not have; a count far beyond it is not to be believed.
    Bytes bitmap = HexToBytes(hex);
    head.length = (head.toneCount - 1) / 8 + 1;
    if (head.length > std::max(bitmap.size(), kResultSize)) return E_FAIL;
    bitmap.resize(head.length);

    DebugPrint("ParseQueryEXTONE: response: %d  %d .", head.toneCount, head.length);
    for (const BYTE byte : bitmap) DebugPrint("ParseQueryEXTONE: Bit map: %x.", byte);
    result = Blob::Of(head).AppendArray(bitmap);
    return S_OK;
}

HRESULT ParseAudioTuneRead(Cursor reply, Blob& result) {
    AudioTuneResult tuning;
    if (reply.MatchLineStart("@AudioTune=") && ReadDecimals(reply, tuning.values) && reply.MatchComma() &&
        reply.ReadUntilChar('\r', tuning.text)) {
        return Give(result, tuning);
    }
    DebugPrint("ParseAudioTuneRead: parse failed.");
    return E_FAIL;
}

HRESULT ReturnSapRadioReady(Cursor /*reply*/, Blob& result) {
    return Give(result, g_fSAPRadioIsReady ? TRUE : FALSE);
}

HRESULT ReturnCurrentNetworkType(Cursor /*reply*/, Blob& result) {
    return Give(result, g_nCurrentNetworkType.load());
}

HRESULT ReturnSimCardType(Cursor /*reply*/, Blob& result) {
    return Give(result, g_dwSimCardType.load());
}

HRESULT ReturnAndClearDisconnectCause(Cursor /*reply*/, Blob& result) {
    return Give(result, g_dwLastDisconnectCause.exchange(0));
}

}  // namespace vantor
