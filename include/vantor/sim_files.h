// Access to the SIM's files (3GPP TS 51.011, TS 31.102) and to the card itself.
#pragma once

#include "vantor/types.h"

namespace vantor {

// Ioctl::SendRestrictedSimCmd takes one of these, the parameters, and then the data to write.
enum class SimCommand : DWORD { ReadBinary = 1, ReadRecord, GetResponse, UpdateBinary, UpdateRecord, Status };

struct SimCommandParameters {
    static constexpr DWORD kFileId = 0x1;
    static constexpr DWORD kP1 = 0x2;
    static constexpr DWORD kP2 = 0x4;
    static constexpr DWORD kP3 = 0x8;

    DWORD cbSize = sizeof(SimCommandParameters);
    DWORD params = 0;
    DWORD fileId = 0;
    DWORD p1 = 0;
    DWORD p2 = 0;
    DWORD p3 = 0;
};
static_assert(sizeof(SimCommandParameters) == 24);

// The SIM's answer. Its bytes follow, and count in the size.
struct RILSIMRESPONSE {
    static constexpr DWORD kSw1 = 0x1;
    static constexpr DWORD kSw2 = 0x2;
    static constexpr DWORD kResponse = 0x4;

    DWORD cbSize = sizeof(RILSIMRESPONSE);
    DWORD params = 0;
    DWORD sw1 = 0;
    DWORD sw2 = 0;
};
static_assert(sizeof(RILSIMRESPONSE) == 16);

enum class SimRecordType : DWORD { Unknown, Transparent, Cyclic, LinearFixed, MasterFile, DedicatedFile };

struct SimRecordStatus {
    static constexpr DWORD kType = 0x1;
    static constexpr DWORD kItemCount = 0x2;
    static constexpr DWORD kSize = 0x4;

    DWORD cbSize = sizeof(SimRecordStatus);
    DWORD params = 0;
    SimRecordType type{};
    DWORD itemCount = 0;
    DWORD size = 0;  // of one record, or of the whole of a transparent file
};
static_assert(sizeof(SimRecordStatus) == 20);

// The card's answer to reset (ISO/IEC 7816-3).
struct AtrRecord {
    static constexpr DWORD kSize = 0x2;
    static constexpr DWORD kAtr = 0x4;
    static constexpr DWORD kMaxSize = 33;

    DWORD cbSize = sizeof(AtrRecord);
    DWORD params = 0;
    DWORD phase = 0;
    DWORD size = 0;
    BYTE atr[36] = {};
};
static_assert(sizeof(AtrRecord) == 52 && offsetof(AtrRecord, atr) == 16);

}  // namespace vantor
