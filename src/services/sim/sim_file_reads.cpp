#include "services/sim/sim_file_reads.h"

namespace vantor {

HRESULT ParseSendRestrictedSimCmd(Cursor reply, Blob& result) {
    const auto response = SimResponse::Parse(reply, "+CRSM: ");
    if (!response) return E_FAIL;
    result = response->ToBlob();
    return S_OK;
}

}  // namespace vantor
