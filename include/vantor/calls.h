// Placing, answering and listing calls.
#pragma once

#include "vantor/address.h"

namespace vantor {

enum class CallType : DWORD { Unknown, Voice, Data, Fax, VoiceThenData, AlternatingVoiceAndData };
enum class CallDirection : DWORD { Incoming = 1, Outgoing };
enum class CallStatus : DWORD { Active = 1, Held, Dialling, Alerting, Incoming, Waiting };

// What Notify::CallProgress has in the place of the status.
enum class CallProgress : DWORD { Unknown, Outgoing, Incoming, Connected, Disconnected };
enum class DisconnectCode : DWORD { None = 0, Aborted = 2, Busy = 5, Normal = 7 };

constexpr CallStatus AsStatus(CallProgress progress) {
    return static_cast<CallStatus>(progress);
}

// Ioctl::GetLineStatus
enum class LineStatus : DWORD { Unknown, Ready, Unavailable, Ringing, CallInProgress, Asleep };

// Notify::Disconnect
enum class DisconnectReason : DWORD { Local = 1, Remote = 2, Busy = 4 };

// Ioctl::ManageCalls, followed by a call id.
enum class CallCommand : DWORD {
    ReleaseHeld = 1,
    ReleaseActiveAcceptOther,
    ReleaseCall,
    HoldActiveAcceptOther,
    HoldAllButOne,
    AddHeldToConference,
    ConnectOthersAndLeave,
    RequestCallBack,
};

// Ioctl::Dial
struct DialRequest {
    static constexpr DWORD kHideIdentity = 0x1;
    static constexpr DWORD kPresentIdentity = 0x2;
    static constexpr DWORD kClosedGroup = 0x4;

    char number[256] = {};
    CallType type{};
    DWORD options = 0;
};
static_assert(sizeof(DialRequest) == 264);

// Ioctl::TransferCall
struct TransferRequest {
    AddressRecord address;
    BOOL hasSubAddress = FALSE;
    SubAddressRecord subAddress;
};
static_assert(sizeof(TransferRequest) == 1056);

// One entry of the result of Ioctl::GetCallList; also Notify::CallProgress.
struct CallInfoRecord {
    static constexpr DWORD kCallId = 0x1;
    static constexpr DWORD kDirection = 0x2;
    static constexpr DWORD kStatus = 0x4;
    static constexpr DWORD kCallType = 0x8;
    static constexpr DWORD kMultiparty = 0x10;
    static constexpr DWORD kAddress = 0x20;
    static constexpr DWORD kDescription = 0x40;
    static constexpr DWORD kProgressStatus = 0x80;
    static constexpr DWORD kDisconnectCode = 0x100;

    DWORD cbSize = sizeof(CallInfoRecord);
    DWORD params = 0;
    DWORD callId = 0;
    CallDirection direction{};
    CallStatus status{};
    CallType callType{};
    BOOL multiparty = FALSE;
    AddressRecord address{.cbSize = sizeof(AddressRecord)};
    WCHAR description[256] = {};
    DisconnectCode disconnectCode{};
};
static_assert(sizeof(CallInfoRecord) == 1072 && offsetof(CallInfoRecord, address) == 28);

// Notify::Connect
struct ConnectInfoRecord {
    static constexpr DWORD kCallType = 0x1;
    static constexpr DWORD kBaudRate = 0x2;

    DWORD cbSize = sizeof(ConnectInfoRecord);
    DWORD params = kCallType;
    CallType callType{};
    DWORD baudRate = 0;
};
static_assert(sizeof(ConnectInfoRecord) == 16);

// Notify::DataServiceNegotiated
struct ServiceInfoRecord {
    static constexpr DWORD kSynchronous = 0x1;
    static constexpr DWORD kTransparent = 0x2;

    DWORD cbSize = 0;
    DWORD params = 0;
    BOOL synchronous = FALSE;
    BOOL transparent = FALSE;
};
static_assert(sizeof(ServiceInfoRecord) == 16);

// Notify::HscsdNegotiated
struct HSCSDReportRecord {
    static constexpr DWORD kAllFields = 0xF;

    DWORD cbSize = sizeof(HSCSDReportRecord);
    DWORD params = kAllFields;
    DWORD receiveTimeslots = 0;
    DWORD transmitTimeslots = 0;
    DWORD airInterfaceUserRate = 0;
    DWORD channelCoding = 0;
};
static_assert(sizeof(HSCSDReportRecord) == 24);

// Notify::Ring
struct RingInfoRecord {
    static constexpr DWORD kCallType = 0x1;
    static constexpr DWORD kServiceInfo = 0x2;
    static constexpr DWORD kAddressId = 0x4;

    DWORD cbSize = sizeof(RingInfoRecord);
    DWORD params = kCallType;
    CallType callType{};
    DWORD addressId = 0;
    ServiceInfoRecord serviceInfo;
};
static_assert(sizeof(RingInfoRecord) == 32);

}  // namespace vantor
