// What the kernel tells and is told, and the memory that it shares with the modem's processor.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

enum class KernelControl : std::uint32_t {
    CallDropped = 0x01013CFC,
    ColdBoot = 0x01013D2C,
};

// The kernel keeps one word for each control. Writing is also a journal line, as for the device "kernel".
std::uint32_t ReadKernelWord(KernelControl control);
void WriteKernelWord(KernelControl control, std::uint32_t value);

struct DebugMasks {
    std::uint32_t zones = 0;
    std::uint32_t levels = 0;
};
DebugMasks KernelDebugMasks();

// The platform's verdict on a call into a driver.
bool AdmitDriverCall(std::string_view driver, std::string_view entry, std::uint32_t kind);

bool IsHeapValid();

// A window of physical memory as 32-bit words; empty when it cannot be mapped.
std::span<std::atomic<std::uint32_t>> get_virtual_address(std::uint32_t physicalAddress, std::uint32_t size);

namespace model {
void SetColdBoot();
void RefuseDriverCalls();
void RefuseMappings();
void CorruptHeap();
}  // namespace model

}  // namespace platform
