// Supplementary services: who is calling, forwarding, call waiting, closed user groups and USSD (3GPP TS 22.004).
#pragma once

#include "vantor/calls.h"

namespace vantor {

enum class ServiceStatus : DWORD {
    Unknown,
    Disabled,
    Enabled,
    NetworkDefault,  // only for hiding the own number
};

enum class Provisioning : DWORD { Unknown, NotProvisioned, Provisioned, TemporarilyRestricted, TemporarilyAllowed };

// The kinds of traffic that a service applies to. No bit at all leaves the choice to the network.
namespace InfoClass {
inline constexpr DWORD Voice = 0x1;
inline constexpr DWORD Data = 0x2;
inline constexpr DWORD Fax = 0x4;
inline constexpr DWORD Sms = 0x8;
inline constexpr DWORD SynchronousData = 0x10;
inline constexpr DWORD AsynchronousData = 0x20;
inline constexpr DWORD PacketAccess = 0x40;
inline constexpr DWORD PadAccess = 0x80;
inline constexpr DWORD All = 0xFF;
}  // namespace InfoClass

// Ioctl::GetCallerIdSettings, Ioctl::GetHideIdSettings and Ioctl::GetDialedIdSettings
struct IdSettingsRecord {
    static constexpr DWORD kStatus = 0x1;
    static constexpr DWORD kProvisioning = 0x2;

    DWORD cbSize = sizeof(IdSettingsRecord);
    DWORD params = kStatus | kProvisioning;
    ServiceStatus status{};
    Provisioning provisioning{};
};
static_assert(sizeof(IdSettingsRecord) == 16);

enum class ClosedGroupInfo : DWORD { None, NoOutgoingAccess, NoPreferredGroup, Neither };

// Ioctl::GetClosedGroupSettings and Ioctl::SetClosedGroupSettings
struct ClosedGroupRecord {
    static constexpr DWORD kStatus = 0x1;
    static constexpr DWORD kIndex = 0x2;
    static constexpr DWORD kInfo = 0x4;
    static constexpr DWORD kPreferredGroup = 0xFFFFFFFF;  // as the index

    DWORD cbSize = sizeof(ClosedGroupRecord);
    DWORD params = 0;
    ServiceStatus status{};
    DWORD index = 0;
    ClosedGroupInfo info{};
};
static_assert(sizeof(ClosedGroupRecord) == 20);

enum class ForwardingReason : DWORD { Unconditional = 1, Busy, NoReply, NotReachable, All, AllConditional };

// One entry of the result of Ioctl::GetCallForwardingSettings; behind the reason, the input of AddCallForwarding.
struct CallForwardingRecord {
    static constexpr DWORD kStatus = 0x1;
    static constexpr DWORD kInfoClasses = 0x2;
    static constexpr DWORD kAddress = 0x4;
    static constexpr DWORD kSubAddress = 0x8;
    static constexpr DWORD kNoReplyTime = 0x10;

    DWORD cbSize = sizeof(CallForwardingRecord);
    DWORD params = 0;
    ServiceStatus status{};
    DWORD infoClasses = 0;
    AddressRecord address;
    SubAddressRecord subAddress;
    DWORD noReplyTime = 0;  // seconds
};
static_assert(sizeof(CallForwardingRecord) == 1072 && offsetof(CallForwardingRecord, subAddress) == 544);

enum class NumberValidity : DWORD { Valid = 1, Withheld, Unavailable, Payphone };

// Notify::CallerId and Notify::DialedId
struct RemotePartyRecord {
    static constexpr DWORD kAddress = 0x1;
    static constexpr DWORD kSubAddress = 0x2;
    static constexpr DWORD kDescription = 0x4;
    static constexpr DWORD kValidity = 0x8;

    DWORD cbSize = sizeof(RemotePartyRecord);
    DWORD params = 0;
    AddressRecord address;
    SubAddressRecord subAddress;
    WCHAR description[256] = {};
    NumberValidity validity{};
};
static_assert(sizeof(RemotePartyRecord) == 1576 && offsetof(RemotePartyRecord, description) == 1060);

// What a call-type plug-in exports. It gives a CallType, or 0 if it cannot tell.
using RemoteCallTypeExport = DWORD(const RemotePartyRecord* party);

// What a call firewall exports as "RejectIncomingCall". Any verdict but this one lets the call through.
using RejectIncomingCallExport = DWORD(const WCHAR* number);
inline constexpr DWORD kRejectCallAsBusy = 0x00010002;

// Notify::CallWaiting
struct CallWaitingInfoRecord {
    static constexpr DWORD kCallType = 0x1;
    static constexpr DWORD kCaller = 0x2;

    DWORD cbSize = sizeof(CallWaitingInfoRecord);
    DWORD params = 0;
    CallType callType{};
    DWORD addressId = 0;  // 1 for a call to line 2
    RemotePartyRecord caller;
};
static_assert(sizeof(CallWaitingInfoRecord) == 1592);

// Notify::UnsolicitedSupService. The codes are those of +CSSU (3GPP TS 27.007 clause 7.17).
struct SupServiceInfoRecord {
    static constexpr DWORD kCode = 0x1;
    static constexpr DWORD kIndex = 0x2;
    static constexpr DWORD kAddress = 0x4;
    static constexpr DWORD kSubAddress = 0x8;

    DWORD cbSize = sizeof(SupServiceInfoRecord);
    DWORD params = kCode;
    DWORD code = 0;
    DWORD index = 0;  // of a closed user group
    AddressRecord address;
    SubAddressRecord subAddress;
};
static_assert(sizeof(SupServiceInfoRecord) == 1068);

// Notify::IntermediateSupService. The codes are those of +CSSI.
struct IntermediateSSRecord {
    static constexpr DWORD kCode = 0x1;
    static constexpr DWORD kIndex = 0x2;

    DWORD cbSize = sizeof(IntermediateSSRecord);
    DWORD params = kCode;
    DWORD code = 0;
    DWORD index = 0;  // of a closed user group
};
static_assert(sizeof(IntermediateSSRecord) == 16);

enum class UssdStatus : DWORD { NoActionRequired = 1, ActionRequired, Terminated, OtherClient, NotSupported, TimedOut };

// Notify::UssdData and its kin. Terminated wide text may follow it; cbSize counts that in.
struct UssdRecord {
    static constexpr DWORD kStatus = 0x1;
    static constexpr DWORD kText = 0x2;

    DWORD cbSize = sizeof(UssdRecord);
    DWORD params = kStatus;
    UssdStatus status{};
};
static_assert(sizeof(UssdRecord) == 12);

// Ioctl::SendUssdHook and Ioctl::SendUssdServiceCode take a digit, or this.
inline constexpr DWORD kNoServiceDigit = 0xFFFFFFFF;

}  // namespace vantor
