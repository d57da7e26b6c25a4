// The network that serves the phone, as the last answer to the operator query gave it.
#pragma once

#include "core/util/basics.h"
#include "vantor/network.h"

namespace vantor {

// The access technologies of 3GPP TS 27.007 +COPS, and two of the modem's own.
enum class NetworkType : DWORD { Gsm = 0, GsmCompact = 1, Umts = 2, Edge = 3, Hsdpa = 4, Gprs = 16, EdgeAttached = 19 };

constexpr bool IsKnown(NetworkType type) {
    return type <= NetworkType::Hsdpa || IsOneOf(type, NetworkType::Gprs, NetworkType::EdgeAttached);
}

constexpr bool IsThirdGeneration(NetworkType type) {
    return IsOneOf(type, NetworkType::Umts, NetworkType::Hsdpa);
}

extern std::atomic<NetworkType> g_nCurrentNetworkType;

// The system type that the clients were last given for it.
extern std::atomic<SystemType> g_dwSysIcon;

// MCC * 100 + MNC, or MCC * 1000 + MNC for a three-digit MNC; 0 until it is known.
extern std::atomic<DWORD> g_dwServingNumeric;

struct NetworkCode {
    DWORD country;
    DWORD network;
};

constexpr NetworkCode SplitNumeric(DWORD numeric) {
    const DWORD divisor = numeric < 100'000 ? 100 : 1000;
    return {numeric / divisor, numeric % divisor};
}

}  // namespace vantor
