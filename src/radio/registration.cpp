#include "radio/registration.h"

#include "core/util/settings.h"

namespace vantor {

std::atomic<RegStatus> g_dwRegStatus = RegStatus::Unknown;
std::atomic<RegStatus> g_dwGPRSRegStatus = RegStatus::Unknown;
std::atomic<DWORD> g_dwLastLAC = 0;
std::atomic<DWORD> g_dwLastCellId = 0;

bool IsPublishedAsRegistered() {
    return IsRegistered(static_cast<RegStatus>(GetRegistryDWORD(Key::PhoneInfo, "RegStatus").value_or(0)));
}

}  // namespace vantor
