// Packet data: contexts, their quality of service, and the packet domain's events.
#pragma once

#include "vantor/types.h"

namespace vantor {

// Every value is one bit, so that the capabilities can give a set of them.
enum class PdpType : DWORD { Unknown = 0, X25 = 0x1, Ip = 0x2, Ospih = 0x4, Ppp = 0x8 };
enum class PdpCompression : DWORD { Unknown = 0, Off = 0x1, On = 0x2 };
enum class Layer2Protocol : DWORD { Null = 0x1, Ppp = 0x2, Pad = 0x4, X25 = 0x8 };

// Ioctl::GetGPRSClass and Ioctl::SetGPRSClass
enum class GprsClass : DWORD { Unknown = 0, A = 0x1, B = 0x2, C = 0x4, PacketOnly = 0x8, CircuitOnly = 0x10 };

// Ioctl::GetMOSMSService and Ioctl::SetMOSMSService
enum class MessageBearer : DWORD {
    Unknown = 0,
    Circuit = 0x1,
    Packet = 0x2,
    CircuitPreferred = 0x4,
    PacketPreferred = 0x8,
};

// Ioctl::SetGPRSContext, and one entry of the result of Ioctl::GetGPRSContextList. With kOptions, the protocol's own
// parameters follow as terminated narrow text; cbSize includes them, rounded up to a multiple of 4.
struct GprsContextRecord {
    static constexpr DWORD kContextId = 0x1;
    static constexpr DWORD kType = 0x2;
    static constexpr DWORD kAccessPoint = 0x4;
    static constexpr DWORD kAddress = 0x8;
    static constexpr DWORD kDataCompression = 0x10;
    static constexpr DWORD kHeaderCompression = 0x20;
    static constexpr DWORD kOptions = 0x80;

    DWORD cbSize = sizeof(GprsContextRecord);
    DWORD params = 0;
    DWORD contextId = 0;
    PdpType type{};
    WCHAR accessPoint[64] = {};
    WCHAR address[64] = {};
    PdpCompression dataCompression{};
    PdpCompression headerCompression{};
    DWORD optionsLength = 0;  // with the terminator
};
static_assert(sizeof(GprsContextRecord) == 284 && offsetof(GprsContextRecord, dataCompression) == 272);

// The requested or the minimum quality of service. Class n of 3GPP TS 27.007 +CGQREQ is the bit 1 << n.
struct QosProfileRecord {
    static constexpr DWORD kContextId = 0x1;
    static constexpr DWORD kPrecedence = 0x2;
    static constexpr DWORD kDelay = 0x4;
    static constexpr DWORD kReliability = 0x8;
    static constexpr DWORD kPeakThroughput = 0x10;
    static constexpr DWORD kMeanThroughput = 0x20;

    DWORD cbSize = sizeof(QosProfileRecord);
    DWORD params = 0;
    DWORD contextId = 0;
    DWORD precedence = 0;
    DWORD delay = 0;
    DWORD reliability = 0;
    DWORD peakThroughput = 0;
    DWORD meanThroughput = 0;
};
static_assert(sizeof(QosProfileRecord) == 32);

// One entry of the result of Ioctl::GetGPRSContextActivatedList.
struct ContextActivationRecord {
    DWORD cbSize = sizeof(ContextActivationRecord);
    DWORD params = 0;
    DWORD contextId = 0;
    DWORD activated = 0;
};
static_assert(sizeof(ContextActivationRecord) == 16);

// Ioctl::EnterGPRSDataMode. The context ids follow; only the first is used.
struct DataModeRequest {
    DWORD cbSize = sizeof(DataModeRequest);
    DWORD params = 0;
    DWORD contextCount = 0;
};
static_assert(sizeof(DataModeRequest) == 12);

// Ioctl::GPRSAnswer. The context ids follow.
struct GprsAnswerRequest {
    DWORD cbSize = sizeof(GprsAnswerRequest);
    BOOL accept = FALSE;
    Layer2Protocol protocol{};
    DWORD contextCount = 0;
};
static_assert(sizeof(GprsAnswerRequest) == 16);

// Notify::PacketDomainEvent
struct PacketDomainEventRecord {
    enum class Kind : DWORD { NetworkDeactivated = 1, NetworkDetached = 2 };
    static constexpr DWORD kUnknownContext = 0xFFFFFFFF;

    DWORD cbSize = sizeof(PacketDomainEventRecord);
    Kind kind{};
    DWORD contextId = 0;
    DWORD reserved = 0;
};
static_assert(sizeof(PacketDomainEventRecord) == 16);

// Notify::ContextState
struct ContextStateRecord {
    DWORD contextId = 0;
    DWORD activated = 0;
};
static_assert(sizeof(ContextStateRecord) == 8);

}  // namespace vantor
