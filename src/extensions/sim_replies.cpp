#include "extensions/sim_replies.h"

#include "services/sim/sim_response.h"
#include "vantor/extensions.h"

namespace vantor {
namespace {

HRESULT ParseSimResponse(Cursor reply, Blob& result, std::string_view prefix) {
    const auto response = SimResponse::Parse(reply, prefix);
    if (!response) return E_FAIL;
    result = response->ToBlob();
    return S_OK;
}

}  // namespace

HRESULT ParseISIMR(Cursor reply, Blob& result) {
    return ParseSimResponse(reply, result, "+ISIMR: ");
}

// This reply always has the field for the data, if only an empty one.
HRESULT ParsePHSM(Cursor reply, Blob& result) {
    Cursor ahead = reply;
    ahead.SkipOptionalCrLf();
    std::string_view line;
    const bool hasDataField = ahead.ReadUntilChar('\r', line) && std::ranges::count(line, ',') >= 2;
    return hasDataField ? ParseSimResponse(reply, result, "+PHSM: ") : E_FAIL;
}

// +ISIMA: <length>,"<hex>"
HRESULT ParseISIMA(Cursor reply, Blob& result) {
    DWORD length = 0;
    std::string_view hex;
    if (!reply.MatchLineStart("+ISIMA: ") || !reply.ReadDecimal(length) || !reply.MatchComma() ||
        !reply.ReadQuotedString(hex) || !reply.MatchCrLf()) {
        return E_FAIL;
    }
    const Bytes response = HexToBytes(hex);
    result = Blob::Of(IsimAuthenticationResult{.length = static_cast<DWORD>(response.size())}).AppendArray(response);
    return S_OK;
}

}  // namespace vantor
