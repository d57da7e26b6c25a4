#pragma once

#include "core/util/basics.h"

namespace vantor {

// What a SIM's status words mean to a client (3GPP TS 51.011 clause 9.4).
constexpr HRESULT SimStatusWordsToResult(DWORD sw1, DWORD sw2) {
    enum : DWORD {
        kTechnicalProblem = 0x6F,
        kNormal = 0x90,
        kNormalWithToolkitCommand = 0x91,
        kMemoryManagement = 0x92,
        kReferencing = 0x94,
        kSecurity = 0x98,
        kNormalWithData = 0x9F,
    };
    switch (sw1) {
        case kNormal:
        case kNormalWithToolkitCommand:
        case kNormalWithData: return S_OK;
        case kMemoryManagement: return (sw2 & 0xF0) == 0 ? S_OK : Error::MemoryFull;  // 0X: written after X retries
        case kReferencing: return Error::InvalidIndex;
        case kSecurity: return Error::SimSecurityFailure;
        case kTechnicalProblem: return Error::SimFailure;
        default: return E_FAIL;
    }
}

// Whether the SIM has made a write. Besides the normal endings, a USIM answers 63 CX to an update that it made
// after X retries of its internal routine (3GPP TS 102 221), as a SIM answers 92 0X.
constexpr bool SimStatusWordsMeanWritten(DWORD sw1, DWORD sw2) {
    constexpr DWORD kWarningMemoryChanged = 0x63;
    constexpr DWORD kAfterRetries = 0xC0;
    return !Failed(SimStatusWordsToResult(sw1, sw2)) || (sw1 == kWarningMemoryChanged && (sw2 & 0xF0) == kAfterRetries);
}

// The first byte of an elementary file's id tells the level of its directory (3GPP TS 51.011 clause 6.2).
constexpr bool IsSimElementaryFileId(DWORD id) {
    return IsOneOf(id >> 8, 0x2FU, 0x4FU, 0x6FU);
}

}  // namespace vantor
