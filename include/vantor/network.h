// Registration, operators and network time.
#pragma once

#include "vantor/calendar_time.h"
#include "vantor/notifications.h"

namespace vantor {

// Notify::RegistrationStatus and Notify::GprsRegistrationStatus
enum class RegStatus : DWORD { Unknown, Unregistered, Home, Searching, Denied, Roaming };

constexpr bool IsRegistered(RegStatus status) {
    return status == RegStatus::Home || status == RegStatus::Roaming;
}

// Ioctl::GetCurrentSystemType and Notify::SystemType
enum class SystemType : DWORD { None = 0, Gsm = 0x8, Gprs = 0x10, Edge = 0x20, Umts = 0x100, Hsdpa = 0x200 };

// Notify::NetworkTime, with the numbers as the modem sends them.
struct NetworkTimeRecord {
    static constexpr DWORD kZoneAndTime = 0x3;

    DWORD cbSize = sizeof(NetworkTimeRecord);
    DWORD params = kZoneAndTime;
    Notify code = Notify::NetworkTime;
    LONG zone = 0;  // the modem's number times 60
    DWORD reserved = 0;
    CalendarTime time;
};
static_assert(sizeof(NetworkTimeRecord) == 36);

// Notify::PcscfAddress: the IMS proxy of a packet context.
struct PcscfRecord {
    DWORD contextId = 0;
    DWORD number = 0;  // as the modem reports it
    char address[260] = {};
};
static_assert(sizeof(PcscfRecord) == 268);

}  // namespace vantor
