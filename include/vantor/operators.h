// Operators and their names, the choice of a network, and the subscriber's own numbers.
#pragma once

#include "vantor/address.h"

namespace vantor {

// Ioctl::GetCurrentOperator and Ioctl::GetPreferredOperatorList
enum class OperatorFormat : DWORD { Long = 1, Short, Numeric };

// Ioctl::RegisterOnNetwork, followed by an OperatorNamesRecord
enum class SelectionMode : DWORD { Automatic = 1, Manual, ManualThenAutomatic };

// Ioctl::AddPreferredOperator: the first free place in the list.
inline constexpr DWORD kFirstFreeOperatorIndex = 0xFFFFFFFF;

struct OperatorNamesRecord {
    static constexpr DWORD kLongName = 0x1;
    static constexpr DWORD kShortName = 0x2;
    static constexpr DWORD kNumeric = 0x4;
    static constexpr DWORD kCountry = 0x8;
    // The network's access technology.
    static constexpr DWORD kGsm = 0x10;
    static constexpr DWORD kGsmCompact = 0x20;
    static constexpr DWORD kUtran = 0x40;

    DWORD cbSize = sizeof(OperatorNamesRecord);
    DWORD params = 0;
    char longName[32] = {};
    char shortName[16] = {};
    char numeric[16] = {};  // MCC and MNC in decimal
    char country[8] = {};   // two letters, or "--"
};
static_assert(sizeof(OperatorNamesRecord) == 80 && offsetof(OperatorNamesRecord, numeric) == 56);

enum class OperatorStatus : DWORD { Unknown, Available, Current, Forbidden };

// Ioctl::GetOperatorList and Ioctl::GetPreferredOperatorList give an array of these.
struct OperatorInfoRecord {
    static constexpr DWORD kIndex = 0x1;
    static constexpr DWORD kStatus = 0x2;
    static constexpr DWORD kNames = 0x4;

    DWORD cbSize = sizeof(OperatorInfoRecord);
    DWORD params = 0;
    DWORD index = 0;
    OperatorStatus status{};
    OperatorNamesRecord names;
};
static_assert(sizeof(OperatorInfoRecord) == 96 && offsetof(OperatorInfoRecord, names) == 16);

enum class SubscriberService : DWORD { Unknown, AsynchronousModem, SynchronousModem, Pad, Packet, Voice };
enum class TransferCapability : DWORD { Unknown, Audio, UnrestrictedDigital };

// Ioctl::GetSubscriberNumbers gives an array of these.
struct SubscriberNumberRecord {
    static constexpr DWORD kAddress = 0x1;
    static constexpr DWORD kDescription = 0x2;
    static constexpr DWORD kSpeed = 0x4;
    static constexpr DWORD kService = 0x8;
    static constexpr DWORD kCapability = 0x10;
    static constexpr DWORD kIndex = 0x20;

    DWORD cbSize = sizeof(SubscriberNumberRecord);
    DWORD params = 0;
    AddressRecord address;
    WCHAR description[256] = {};
    DWORD speed = 0;  // as in the bearer service options; 0 for any
    SubscriberService service{};
    TransferCapability capability{};
    DWORD index = 0;
};
static_assert(sizeof(SubscriberNumberRecord) == 1064 && offsetof(SubscriberNumberRecord, speed) == 1048);

// Notify::Location
struct LocationRecord {
    DWORD cbSize = sizeof(LocationRecord);
    DWORD locationAreaCode = 0;
    DWORD cellId = 0;
};
static_assert(sizeof(LocationRecord) == 12);

// Notify::RejectCause
struct RejectCauseRecord {
    DWORD causeClass = 0;
    DWORD cause = 0;
};
static_assert(sizeof(RejectCauseRecord) == 8);

}  // namespace vantor
