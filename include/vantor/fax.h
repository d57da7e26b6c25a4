// The results of a fax session (ITU-T T.32, service class 2.0).
#pragma once

#include "vantor/types.h"

namespace vantor {

// Notify::FaxRemoteId, Notify::FaxTransmitId, Notify::FaxPollingId, and the result of the two fax queries.
struct DevSpecificStringResult {
    DWORD cbSize = sizeof(DevSpecificStringResult);
    char text[260] = {};
};
static_assert(sizeof(DevSpecificStringResult) == 264);

// Notify::FaxRemoteCapabilities and Notify::FaxSessionParameters
struct FaxSessionParams {
    DWORD cbSize = sizeof(FaxSessionParams);
    DWORD params = 0x1FF;  // a bit for each value; all are always there
    DWORD values[9] = {};  // VR, BR, WD, LN, DF, EC, BF, ST, JP
};
static_assert(sizeof(FaxSessionParams) == 44);

// Notify::FaxPageStatus
struct FaxPageStatus {
    DWORD cbSize = sizeof(FaxPageStatus);
    DWORD params = 0x1F;   // likewise
    DWORD values[5] = {};  // ppr, lc, blc, cblc, lbc
};
static_assert(sizeof(FaxPageStatus) == 28);

}  // namespace vantor
