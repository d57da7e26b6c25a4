#include "services/sim/card_commands.h"

#include "core/handler.h"
#include "services/sim/sim_response.h"

namespace vantor {
namespace {

constexpr DWORD kAtrPhase = 0x1A;  // the same for every card

HRESULT ParseSendSimCmd(Cursor reply, Blob& result) {
    DWORD length = 0;
    if (!reply.MatchLineStart("+CSIM: ") || !reply.ReadDecimal(length) || !reply.MatchComma()) return E_FAIL;
    if (length == 0) return reply.MatchCrLf() ? S_OK : E_FAIL;

    std::string_view hex;
    if (!reply.ReadQuotedString(hex) || hex.size() != length || !CheckedHexToBytes(hex)) return E_FAIL;
    result = Blob::OfArray(AnsiToWide(hex));
    return S_OK;
}

HRESULT ParseGetATR(Cursor reply, Blob& result) {
    std::string_view hex;
    if (!reply.MatchLineStart("@ATR: ") || !reply.ReadUntilChar('\r', hex)) return E_FAIL;
    const auto atr = CheckedHexToBytes(hex);
    if (!atr || atr->size() > AtrRecord::kMaxSize) return E_FAIL;

    AtrRecord record{
        .params = AtrRecord::kSize | AtrRecord::kAtr, .phase = kAtrPhase, .size = static_cast<DWORD>(atr->size())};
    std::ranges::copy(*atr, record.atr);
    result = Blob::Of(record);
    return S_OK;
}

}  // namespace

HRESULT RILDrv_SendSimCmd(CRilInstanceHandle& instance, InputView apdu) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const std::string hex = BytesToHex(apdu.Rest());
    return QueueCmd(
        instance,
        {.text = Format("AT+CSIM=%u,\"%s\"\r", hex.size(), hex), .api = Api::SendSimCmd, .parser = ParseSendSimCmd});
}

HRESULT RILDrv_GetATR(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = "AT@ATR\r",
                               .api = Api::GetATR,
                               .options = CmdOpt::Unlogged | CmdOpt::WhileRadioOff,
                               .parser = ParseGetATR});
}

}  // namespace vantor
