// Registration, operators and network time.
#pragma once

#include "vantor/types.h"

namespace vantor {

// Notify::RegistrationStatus and Notify::GprsRegistrationStatus
enum class RegStatus : DWORD { Unknown, Unregistered, Home, Searching, Denied, Roaming };

constexpr bool IsRegistered(RegStatus status) {
    return status == RegStatus::Home || status == RegStatus::Roaming;
}

// Ioctl::GetCurrentSystemType and Notify::SystemType
enum class SystemType : DWORD { None = 0, Gsm = 0x8, Gprs = 0x10, Edge = 0x20, Umts = 0x100, Hsdpa = 0x200 };

}  // namespace vantor
