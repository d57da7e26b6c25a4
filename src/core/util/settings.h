// The driver's access to the registry. Every call creates its key if that is missing, also a read.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// The keys that more than one module uses. Any other is defined where it is used.
namespace Key {
inline constexpr std::string_view Driver = R"(HKEY_LOCAL_MACHINE\Drivers\BuiltIn\RIL)";
inline constexpr std::string_view Platform = R"(HKEY_LOCAL_MACHINE\Software\Microsoft\RIL)";
inline constexpr std::string_view Oem = R"(HKEY_LOCAL_MACHINE\Software\OEM\RIL)";
inline constexpr std::string_view PhoneSetting = R"(HKEY_LOCAL_MACHINE\Software\OEM\PhoneSetting)";
inline constexpr std::string_view Cellular = R"(HKEY_LOCAL_MACHINE\Comm\Cellular\RIL)";
inline constexpr std::string_view PhoneState = R"(HKEY_LOCAL_MACHINE\System\State\Phone)";
inline constexpr std::string_view ResourceOverrides = R"(HKEY_LOCAL_MACHINE\Security\ResOver)";
inline constexpr std::string_view Umts = R"(HKEY_LOCAL_MACHINE\Software\OEM\UMTS)";
inline constexpr std::string_view BandSelection = R"(HKEY_LOCAL_MACHINE\Software\OEM\UMTS\BandSelection)";
inline constexpr std::string_view Agps = R"(HKEY_LOCAL_MACHINE\Software\ZYT\SUPL AGPS)";
inline constexpr std::string_view PreRoamNetwork = R"(HKEY_LOCAL_MACHINE\Software\ZYT\PreRoamNetwork)";
inline constexpr std::string_view Snapin = R"(HKEY_LOCAL_MACHINE\Software\Snapin)";

inline constexpr std::string_view Phone = R"(HKEY_CURRENT_USER\ControlPanel\Phone)";
inline constexpr std::string_view PhoneInfo = R"(HKEY_CURRENT_USER\ControlPanel\Phone\ZYTPhoneInfo)";
inline constexpr std::string_view Mute = R"(HKEY_CURRENT_USER\ControlPanel\Phone\MUTE)";
inline constexpr std::string_view PhoneExtendFunction = R"(HKEY_CURRENT_USER\ControlPanel\PhoneExtendFunction)";
inline constexpr std::string_view NetworkSelection = R"(HKEY_CURRENT_USER\ControlPanel\PhoneNetSelMode)";
inline constexpr std::string_view CellBroadcast = R"(HKEY_CURRENT_USER\ControlPanel\CellBroadcast)";
inline constexpr std::string_view PushToTalk = R"(HKEY_CURRENT_USER\Software\ZYT\PTT)";
}  // namespace Key

// Any value of exactly four bytes.
std::optional<DWORD> GetRegistryDWORD(std::string_view key, std::string_view name);
// True when the value is there and not 0.
bool GetRegistryBOOL(std::string_view key, std::string_view name);
// `capacity` counts the terminator; a value that needs more counts as missing.
std::optional<std::u16string> GetRegistryString(std::string_view key, std::string_view name, std::size_t capacity);
// The whole text, however long: for a value that its reader cuts to fit, such as a name.
std::optional<std::u16string> GetRegistryText(std::string_view key, std::string_view name);

void SetRegistryDWORD(std::string_view key, std::string_view name, DWORD value);
void SetRegistryString(std::string_view key, std::string_view name, std::u16string_view text);
void SetRegistryBinary(std::string_view key, std::string_view name, ByteView data);

// False when there was no such value.
bool DeleteRegistryValue(std::string_view key, std::string_view name);

}  // namespace vantor
