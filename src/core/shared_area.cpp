#include "core/shared_area.h"

#include "core/util/settings.h"
#include "platform/kernel.h"

namespace vantor {
namespace {

constexpr DWORD kPhysicalAddress = 0x81000;
constexpr DWORD kSize = 0x4000;

constexpr std::size_t kRadioPresentOffset = 0x28E;  // a byte
constexpr std::size_t kDebugFlagsOffset = 0x820;
constexpr std::size_t kCallStateOffset = 0x824;

std::span<std::atomic<DWORD>> g_pSharedRadioArea;

std::atomic<DWORD>& WordAt(std::size_t offset) {
    return g_pSharedRadioArea[offset / sizeof(DWORD)];
}

}  // namespace

bool MapSharedRadioArea() {
    g_pSharedRadioArea = platform::get_virtual_address(kPhysicalAddress, kSize);
    return !g_pSharedRadioArea.empty();
}

void PublishRadioPresence(bool present) {
    constexpr int kShift = kRadioPresentOffset % sizeof(DWORD) * 8;
    std::atomic<DWORD>& word = WordAt(kRadioPresentOffset);
    DWORD old = word;
    while (!word.compare_exchange_weak(old, (old & ~(0xFFU << kShift)) | DWORD{present} << kShift)) continue;
}

bool IsRadioDebugFlagSet(DWORD flag) {
    return WordAt(kDebugFlagsOffset) & flag;
}

DWORD AddRadioFlagsFromRegistry() {
    return WordAt(kDebugFlagsOffset) |= GetRegistryDWORD(Key::Driver, "RadioFlags").value_or(0);
}

void SetCallState(DWORD bits) {
    WordAt(kCallStateOffset) |= bits;
}

void ClearCallState(DWORD bits) {
    WordAt(kCallStateOffset) &= ~bits;
}

}  // namespace vantor
