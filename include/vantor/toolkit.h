// The SIM application toolkit (3GPP TS 51.014).
#pragma once

#include "vantor/types.h"

namespace vantor {

// The input of Ioctl::SendSimToolkitCmdResponse. Further response objects may follow it, and are sent as they are.
// Of each field the low byte counts.
struct ToolkitResponseRecord {
    static constexpr DWORD kNumber = 0x1;
    static constexpr DWORD kTag = 0x2;
    static constexpr DWORD kType = 0x4;
    static constexpr DWORD kQualifier = 0x8;
    static constexpr DWORD kAdditionalInfo = 0x20;

    DWORD cbSize = sizeof(ToolkitResponseRecord);
    DWORD params = 0;
    DWORD number = 0;
    DWORD tag = 0;  // of the command-details object
    DWORD type = 0;
    DWORD qualifier = 0;
    DWORD result = 0;  // always valid
    DWORD additionalInfo = 0;
};
static_assert(sizeof(ToolkitResponseRecord) == 32);

// The input of Ioctl::TerminateSimToolkitSession.
enum class ToolkitEndCause : DWORD { Unknown, UserStoppedRedial, EndOfRedial, UserEndedSession };

}  // namespace vantor
