// The operator names that a SIM carries, and how its files code them (3GPP TS 31.102 clause 4.2).
#pragma once

#include "core/util/locked_array.h"
#include "vantor/operators.h"

namespace vantor {

inline constexpr DWORD kAnyLac = 0xFFFFFFFF;

// A PLMN here is six characters: digits, '*' for any digit, and 'x' where the MNC has no third one.

struct OPLEntry {
    std::string plmn;  // empty for a record that is garbled
    DWORD startLac = 0;
    DWORD endLac = 0;
    DWORD pnnRecord = 0;  // 0: the name is to come from elsewhere
};

using PNNEntry = OperatorNamesRecord;
using SPDIEntry = std::string;

// Each counts only while its bit is set in SIMSupportFlag.
struct SimNameStrings {
    DWORD SPNDisplayCondition = 0;
    // In the system code page, as are the names of the networks.
    std::string serviceProviderName;
    std::string cphsOperatorName;
    std::string homeOperatorName;
};

struct SimNameLists {
    std::optional<PNNEntry> FindOPLName(DWORD plmn, DWORD lac);
    bool IsPLMNInSPDI(DWORD plmn);

    CLockedArray<OPLEntry> opl;
    CLockedArray<PNNEntry> pnn;  // record n is at n - 1
    CLockedArray<SPDIEntry> spdi;
};

// Nothing for a record that is unused or too short.
std::optional<OPLEntry> DecodeOplRecord(ByteView record);
PNNEntry DecodePnnRecord(ByteView record);
// Nothing when the file is not a display list.
std::optional<std::vector<SPDIEntry>> DecodeSpdi(ByteView file);

// From the name's bytes, in the system code page. A provider name in UCS-2 gives an empty text.
std::string DecodeProviderName(ByteView name, bool lineFeedAsBlank);
std::string DecodeCphsName(ByteView file);

}  // namespace vantor
