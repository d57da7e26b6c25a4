// The modem's identity and state, the signal and the serving cell.
#pragma once

#include "vantor/types.h"

namespace vantor {

// Ioctl::GetEquipmentInfo
struct EquipmentInfoRecord {
    static constexpr DWORD kManufacturer = 0x1;
    static constexpr DWORD kModel = 0x2;
    static constexpr DWORD kRevision = 0x4;
    static constexpr DWORD kSerialNumber = 0x8;

    DWORD cbSize = sizeof(EquipmentInfoRecord);
    DWORD params = 0;
    char manufacturer[128] = {};
    char model[128] = {};
    char revision[128] = {};
    char serialNumber[128] = {};
};
static_assert(sizeof(EquipmentInfoRecord) == 520);

enum class RadioSupport : DWORD { Unknown, Off, On };
enum class EquipmentState : DWORD { Unknown, Minimum, Full, TransmitOff, ReceiveOff, TransmitAndReceiveOff };

// The bits of the ready state, in the order in which they usually appear.
namespace Ready {
inline constexpr DWORD Initialised = 0x1;
inline constexpr DWORD SimAnswered = 0x2;
inline constexpr DWORD SimUnlocked = 0x8;
inline constexpr DWORD MessageRouting = 0x4;
inline constexpr DWORD Phonebook = 0x10;
}  // namespace Ready

// Ioctl::GetEquipmentState and Notify::EquipmentState
struct EquipmentStateRecord {
    static constexpr DWORD kRadioSupport = 0x1;
    static constexpr DWORD kState = 0x2;
    static constexpr DWORD kReadyState = 0x4;

    DWORD cbSize = sizeof(EquipmentStateRecord);
    DWORD params = 0;
    RadioSupport radioSupport{};
    EquipmentState state{};
    DWORD readyState = 0;
};
static_assert(sizeof(EquipmentStateRecord) == 20);

// Ioctl::GetSignalQuality and Notify::SignalQuality. Strengths are in dBm.
struct SignalQualityRecord {
    static constexpr DWORD kAllFields = 0x3F;
    static constexpr LONG kUnknown = -1;

    DWORD cbSize = sizeof(SignalQualityRecord);
    DWORD params = kAllFields;
    LONG strength = kUnknown;
    LONG minimum = -113;
    LONG maximum = -51;
    LONG bitErrorRate = kUnknown;  // in hundredths of a percent
    LONG lowThreshold = -110;
    LONG highThreshold = -60;
};
static_assert(sizeof(SignalQualityRecord) == 32);

// Ioctl::GetCellTowerInfo
struct CellTowerRecord {
    static constexpr DWORD kCountryCode = 0x1;
    static constexpr DWORD kNetworkCode = 0x2;
    static constexpr DWORD kLocationArea = 0x4;
    static constexpr DWORD kCellId = 0x8;

    DWORD cbSize = sizeof(CellTowerRecord);
    DWORD params = 0;
    DWORD countryCode = 0;
    DWORD networkCode = 0;
    DWORD locationArea = 0;
    DWORD cellId = 0;
    BYTE reserved[116] = {};
};
static_assert(sizeof(CellTowerRecord) == 140);

}  // namespace vantor
