#include "extensions/sim_replies.h"

#include "extensions/fields.h"

namespace vantor {
namespace {

enum class ResponseData { Optional, Required };

// <prefix><sw1>,<sw2>[,<hex>]
HRESULT ParseSimResponse(Cursor reply, Blob& result, std::string_view prefix, ResponseData expected) {
    std::array<DWORD, 2> status{};
    std::string_view hex;
    if (!reply.MatchLineStart(prefix) || !ReadDecimals(reply, status)) return E_FAIL;
    if (reply.MatchComma() ? !reply.ReadUntilChar('\r', hex) : expected == ResponseData::Required) return E_FAIL;
    if (!reply.MatchCrLf()) return E_FAIL;

    constexpr DWORD kStatusWords = 0x3;
    constexpr DWORD kResponse = 0x4;
    const Bytes data = HexToBytes(hex);
    const std::array<DWORD, 4> head{static_cast<DWORD>(sizeof head + data.size()),
                                    data.empty() ? kStatusWords : kStatusWords | kResponse, status[0], status[1]};
    result = Blob::Of(head).AppendArray(data);
    return S_OK;
}

}  // namespace

HRESULT ParseISIMR(Cursor reply, Blob& result) {
    return ParseSimResponse(reply, result, "+ISIMR: ", ResponseData::Optional);
}

HRESULT ParsePHSM(Cursor reply, Blob& result) {
    return ParseSimResponse(reply, result, "+PHSM: ", ResponseData::Required);
}

}  // namespace vantor
