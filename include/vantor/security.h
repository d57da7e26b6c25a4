// The PIN, the facility locks and call barring.
#pragma once

#include "vantor/types.h"

namespace vantor {

// Ioctl::GetPhoneLockedState: the code that the phone is waiting for.
enum class LockedState : DWORD {
    Unknown = 0,
    Ready,
    SimPin,
    SimPuk,
    PhoneToSimPin,
    PhoneToFirstSimPin,
    PhoneToFirstSimPuk,
    SimPin2,
    SimPuk2,
    NetworkPin,
    NetworkPuk,
    SubsetPin,
    SubsetPuk,
    ProviderPin,
    ProviderPuk,
    CorporatePin,
    CorporatePuk,
};

// Notify::SimStatus
enum class SimStatus : DWORD { Normal = 0, Full = 1, Absent = 2, Invalid = 4, Blocked = 8 };

enum class LockFacility : DWORD {
    ControlSurface = 1,
    PhoneToSim,
    PhoneToFirstSim,
    Sim,
    SimPin2,
    FixedDialing,
    Network,
    NetworkSubset,
    ServiceProvider,
    Corporate,
};

enum class BarringType : DWORD {
    AllOutgoing = 1,
    OutgoingInternational,
    OutgoingInternationalExceptHome,
    AllIncoming,
    IncomingWhenRoaming,
    IncomingNotInSim,
    AllServices,
    AllOutgoingServices,
    AllIncomingServices,
};

// Of a facility lock, and of a barring.
enum class LockStatus : DWORD { Disabled = 1, Enabled = 2 };

enum class PasswordChange : DWORD { WithOldPassword = 1, WithPuk = 2 };

// The requests take these, after their numbers. Texts are terminated.
struct Password {
    char text[256] = {};
};

struct OptionalPassword {
    BOOL present = FALSE;
    Password password;
};
static_assert(sizeof(Password) == 256 && sizeof(OptionalPassword) == 260);

namespace Error {
// Ioctl::ChangeCallBarringPasswordEX: the new password and its confirmation differ.
inline constexpr HRESULT PasswordMismatch = static_cast<HRESULT>(0x81000175);
}  // namespace Error

// Ioctl::GetUserIdentity
struct UserIdentityRecord {
    char imsi[256] = {};
};
static_assert(sizeof(UserIdentityRecord) == 256);

}  // namespace vantor
