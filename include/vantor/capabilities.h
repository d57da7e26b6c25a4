// What the modem supports: the results of Ioctl::GetDevCaps.
#pragma once

#include "vantor/packet_data.h"

namespace vantor {

// The result is a set of bits in one DWORD, a CapsRange, or the record below that names the type.
enum class CapsType : DWORD {
    Unsupported1 = 1,
    DtmfDurationRange,
    CallCommands,
    BearerService,
    Rlp,
    EquipmentStates,
    PhonebookStores,
    PhonebookIndexRange,
    PhonebookEntryLength,
    MessageServices,
    MessageStores,
    Fixed12,
    Unsupported13,
    MessageStatuses,
    PreferredOperatorIndexRange,
    LockFacilities,
    LockingPasswordLengths,
    BarringTypes,
    BarringPasswordLengths,
    ForwardingReasons,
    Fixed21,
    Hscsd,
    ToolkitNotifications,
    GprsClasses,
    PdpContexts,
    RequestedQos,
    MinimumQos,
    MessageBearers,
    DataCompression,
    ErrorCorrection,
    Fixed31,
    Fixed32,
    Fixed33,
    NetworkTime,
};
static_assert(static_cast<DWORD>(CapsType::NetworkTime) == 34);

struct CapsRange {
    DWORD min = 0;
    DWORD max = 0;
};
static_assert(sizeof(CapsRange) == 8);

// CapsType::BearerService
struct BearerServiceCaps {
    static constexpr DWORD kSpeeds1 = 0x1;
    static constexpr DWORD kSpeeds2 = 0x2;
    static constexpr DWORD kNames = 0x4;
    static constexpr DWORD kConnectionElements = 0x8;

    DWORD cbSize = sizeof(BearerServiceCaps);
    DWORD params = 0;
    DWORD speeds1 = 0;
    DWORD speeds2 = 0;
    DWORD names = 0;
    DWORD connectionElements = 0;
};
static_assert(sizeof(BearerServiceCaps) == 24);

// CapsType::Rlp: one for each version.
struct RlpCaps {
    static constexpr DWORD kVersion = 0x1;
    static constexpr DWORD kInterworkingWindow = 0x2;
    static constexpr DWORD kMobileWindow = 0x4;
    static constexpr DWORD kAcknowledgementTimer = 0x8;
    static constexpr DWORD kRetransmissions = 0x10;
    static constexpr DWORD kResequencingPeriod = 0x20;

    DWORD cbSize = sizeof(RlpCaps);
    DWORD params = 0;
    DWORD version = 0;
    CapsRange interworkingWindow{};
    CapsRange mobileWindow{};
    CapsRange acknowledgementTimer{};
    CapsRange retransmissions{};
    CapsRange resequencingPeriod{};
};
static_assert(sizeof(RlpCaps) == 52);

// CapsType::PhonebookEntryLength
struct PhonebookEntryLengthCaps {
    static constexpr DWORD kNumberLength = 0x1;
    static constexpr DWORD kTextLength = 0x2;

    DWORD cbSize = sizeof(PhonebookEntryLengthCaps);
    DWORD params = 0;
    DWORD numberLength = 0;
    DWORD textLength = 0;
};
static_assert(sizeof(PhonebookEntryLengthCaps) == 16);

// CapsType::MessageStores
struct MsgMemoryCaps {
    static constexpr DWORD kRead = 0x1;
    static constexpr DWORD kWrite = 0x2;
    static constexpr DWORD kStore = 0x4;

    DWORD cbSize = sizeof(MsgMemoryCaps);
    DWORD params = 0;
    DWORD read = 0;
    DWORD write = 0;
    DWORD store = 0;
};
static_assert(sizeof(MsgMemoryCaps) == 20);

// CapsType::LockingPasswordLengths and CapsType::BarringPasswordLengths: one for each LockFacility or BarringType.
struct PasswordLengthCaps {
    static constexpr DWORD kFacility = 0x1;
    static constexpr DWORD kLength = 0x2;

    DWORD cbSize = sizeof(PasswordLengthCaps);
    DWORD params = kFacility | kLength;
    DWORD facility = 0;
    DWORD length = 0;
};
static_assert(sizeof(PasswordLengthCaps) == 16);

// CapsType::Hscsd
struct HscsdCaps {
    static constexpr DWORD kMultislotClass = 0x1;
    static constexpr DWORD kMaxReceiveTimeslots = 0x2;
    static constexpr DWORD kMaxTransmitTimeslots = 0x4;
    static constexpr DWORD kMaxTotalTimeslots = 0x8;
    static constexpr DWORD kCodings = 0x10;
    static constexpr DWORD kUserRates = 0x20;
    static constexpr DWORD kTopReceiveTimeslots = 0x40;

    DWORD cbSize = sizeof(HscsdCaps);
    DWORD params = 0;
    DWORD multislotClass = 0;
    DWORD maxReceiveTimeslots = 0;
    DWORD maxTransmitTimeslots = 0;
    DWORD maxTotalTimeslots = 0;
    DWORD codings = 0;
    DWORD userRates = 0;
    CapsRange topReceiveTimeslots{};
};
static_assert(sizeof(HscsdCaps) == 40);

// CapsType::PdpContexts: one for each type. The values of the options follow, each list a terminated text;
// cbSize includes them, rounded up to a multiple of 4.
struct PdpContextCaps {
    static constexpr DWORD kContextIds = 0x1;
    static constexpr DWORD kType = 0x2;
    static constexpr DWORD kDataCompression = 0x10;
    static constexpr DWORD kHeaderCompression = 0x20;
    static constexpr DWORD kOptions = 0x80;

    DWORD cbSize = sizeof(PdpContextCaps);
    DWORD params = 0;
    CapsRange contextIds{};
    PdpType type{};
    DWORD dataCompression = 0;
    DWORD headerCompression = 0;
    DWORD optionsLength = 0;
};
static_assert(sizeof(PdpContextCaps) == 32);

// CapsType::RequestedQos and CapsType::MinimumQos: one for each type. kThroughput stands for both.
struct QosCaps {
    static constexpr DWORD kPrecedence = 0x2;
    static constexpr DWORD kDelay = 0x4;
    static constexpr DWORD kReliability = 0x8;
    static constexpr DWORD kThroughput = 0x20;

    DWORD cbSize = sizeof(QosCaps);
    DWORD params = 0;
    PdpType type{};
    DWORD precedence = 0;
    DWORD delay = 0;
    DWORD reliability = 0;
    DWORD peakThroughput = 0;
    DWORD meanThroughput = 0;
};
static_assert(sizeof(QosCaps) == 32);

// CapsType::DataCompression
struct DataCompressionCaps {
    static constexpr DWORD kDirections = 0x1;
    static constexpr DWORD kNegotiation = 0x2;
    static constexpr DWORD kMaxDictionary = 0x4;
    static constexpr DWORD kMaxString = 0x8;

    DWORD cbSize = sizeof(DataCompressionCaps);
    DWORD params = kDirections | kNegotiation | kMaxDictionary | kMaxString;
    DWORD directions = 0;
    DWORD negotiation = 0;
    CapsRange maxDictionary{};
    CapsRange maxString{};
};
static_assert(sizeof(DataCompressionCaps) == 32);

// CapsType::ErrorCorrection
struct ErrorCorrectionCaps {
    DWORD cbSize = sizeof(ErrorCorrectionCaps);
    DWORD params = 0xF;
    DWORD originatorRequest = 0;
    DWORD originatorFallback = 0;
    DWORD answererFallback = 0;
};
static_assert(sizeof(ErrorCorrectionCaps) == 20);

}  // namespace vantor
