// The settings of circuit-switched data calls (3GPP TS 27.007 clause 6, ITU-T V.250).
#pragma once

#include "vantor/types.h"

namespace vantor {

namespace ChannelCoding {
inline constexpr DWORD Rate4800 = 0x1;
inline constexpr DWORD Rate9600 = 0x2;
inline constexpr DWORD Rate14400 = 0x4;
inline constexpr DWORD All = 0x7;
}  // namespace ChannelCoding

// A user rate is the 1 to 7 of +CHSN, or 0 when it is not known. A client may also leave it to the modem.
inline constexpr DWORD kAutomaticUserRate = 0xFFFFFFFF;

// Ioctl::GetHSCSDOptions and Ioctl::SetHSCSDOptions
struct HscsdOptionsRecord {
    static constexpr DWORD kTransparentTimeslots = 0x1;
    static constexpr DWORD kTransparentCodings = 0x2;
    static constexpr DWORD kNonTransparentTimeslots = 0x4;
    static constexpr DWORD kNonTransparentCodings = 0x8;
    static constexpr DWORD kUserRate = 0x10;
    static constexpr DWORD kMaxTimeslots = 0x20;
    static constexpr DWORD kAutoUpgrade = 0x40;

    DWORD cbSize = sizeof(HscsdOptionsRecord);
    DWORD params = 0;
    DWORD transparentTimeslots = 0;
    DWORD transparentCodings = 0;
    DWORD nonTransparentTimeslots = 0;
    DWORD nonTransparentCodings = 0;
    DWORD userRate = 0;
    DWORD maxTimeslots = 0;
    DWORD autoUpgrade = 0;
};
static_assert(sizeof(HscsdOptionsRecord) == 36);

// Ioctl::GetHSCSDCallSettings
struct HscsdCallSettingsRecord {
    static constexpr DWORD kReceiveTimeslots = 0x1;
    static constexpr DWORD kTransmitTimeslots = 0x2;
    static constexpr DWORD kUserRate = 0x4;
    static constexpr DWORD kCoding = 0x8;

    DWORD cbSize = sizeof(HscsdCallSettingsRecord);
    DWORD params = 0;
    DWORD receiveTimeslots = 0;
    DWORD transmitTimeslots = 0;
    DWORD userRate = 0;
    DWORD coding = 0;
};
static_assert(sizeof(HscsdCallSettingsRecord) == 24);

// Ioctl::GetBearerServiceOptions and Ioctl::SetBearerServiceOptions. Each value counts from 1; 0 is unknown.
struct BearerServiceRecord {
    static constexpr DWORD kSpeed = 0x1;
    static constexpr DWORD kServiceName = 0x2;
    static constexpr DWORD kConnectionElement = 0x4;

    DWORD cbSize = sizeof(BearerServiceRecord);
    DWORD params = 0;
    DWORD speed = 0;
    DWORD serviceName = 0;
    DWORD connectionElement = 0;
};
static_assert(sizeof(BearerServiceRecord) == 20);

// Ioctl::SetRLPOptions, and one entry of the result of Ioctl::GetRLPOptions.
struct RlpOptionsRecord {
    static constexpr DWORD kInterworkingWindow = 0x1;
    static constexpr DWORD kMobileWindow = 0x2;
    static constexpr DWORD kAcknowledgementTimer = 0x4;
    static constexpr DWORD kRetransmissions = 0x8;
    static constexpr DWORD kVersion = 0x10;
    static constexpr DWORD kResequencingPeriod = 0x20;

    DWORD cbSize = sizeof(RlpOptionsRecord);
    DWORD params = 0;
    DWORD interworkingWindow = 0;
    DWORD mobileWindow = 0;
    DWORD acknowledgementTimer = 0;
    DWORD retransmissions = 0;
    DWORD version = 0;
    DWORD resequencingPeriod = 0;
};
static_assert(sizeof(RlpOptionsRecord) == 32);

// Ioctl::GetDataCompression and Ioctl::SetDataCompression. Direction or negotiation n of +DS is the bit 1 << n.
struct DataCompressionRecord {
    static constexpr DWORD kDirection = 0x1;
    static constexpr DWORD kNegotiation = 0x2;
    static constexpr DWORD kMaxDictionary = 0x4;
    static constexpr DWORD kMaxString = 0x8;

    DWORD cbSize = sizeof(DataCompressionRecord);
    DWORD params = 0;
    DWORD direction = 0;
    DWORD negotiation = 0;
    DWORD maxDictionary = 0;
    DWORD maxString = 0;
};
static_assert(sizeof(DataCompressionRecord) == 24);

// Ioctl::GetErrorCorrection and Ioctl::SetErrorCorrection. Each mode of +ES is one bit.
struct ErrorCorrectionRecord {
    static constexpr DWORD kOriginatorRequest = 0x1;
    static constexpr DWORD kOriginatorFallback = 0x2;
    static constexpr DWORD kAnswererFallback = 0x4;

    DWORD cbSize = sizeof(ErrorCorrectionRecord);
    DWORD params = 0;
    DWORD originatorRequest = 0;
    DWORD originatorFallback = 0;
    DWORD answererFallback = 0;
};
static_assert(sizeof(ErrorCorrectionRecord) == 20);

}  // namespace vantor
