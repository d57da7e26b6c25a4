// The network that issued the SIM, as the start of the subscriber identity tells it.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// 001-01, the network of test equipment (3GPP TS 23.122).
inline constexpr DWORD kTestNetworkCode = 101;

// The country code and a network code of up to three digits.
extern Guarded<std::string> g_szIMSIFirstSix;
// The first five digits as a number. The second is 0 after an identity that cannot be one.
extern std::atomic<DWORD> g_dwImsiPlmnCode;
extern std::atomic<DWORD> g_dwTestSimPlmnCode;

// For every identity that the driver reads. A test SIM also switches the phone to its test settings.
void ParseGetUserIdentity(std::string_view identity);

}  // namespace vantor
