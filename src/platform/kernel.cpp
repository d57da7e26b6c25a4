/*
 * Answers the driver's questions to the kernel from one locked state that starts out healthy. The
 * model's functions switch single answers to failure, and they stay so until a model reset.
 */
#include "platform/kernel.h"

#include <map>
#include <vector>

#include "platform/device.h"
#include "platform/model.h"

namespace platform {
namespace {

using Window = std::vector<std::atomic<std::uint32_t>>;

struct Kernel {
    std::map<KernelControl, std::uint32_t> words;
    std::map<std::uint32_t, Window> windows;
    bool admitsCalls = true;
    bool maps = true;
    bool heapValid = true;
};

ModelState<Kernel> g_kernel;

}  // namespace

std::uint32_t ReadKernelWord(KernelControl control) {
    // A word that was never written reads as 0.
    return g_kernel.Lock()->words[control];
}

void WriteKernelWord(KernelControl control, std::uint32_t value) {
    // The word is stored first and the lock released before the device is used. If the device
    // "kernel" is removed or refuses, the word still changes but no journal line appears.
    g_kernel.Lock()->words[control] = value;
    if (const auto kernel = Device::Open("kernel")) kernel->IoControl(static_cast<std::uint32_t>(control), {&value, 1});
}

DebugMasks KernelDebugMasks() {
    return {};
}

bool AdmitDriverCall(std::string_view /*driver*/, std::string_view /*entry*/, std::uint32_t /*kind*/) {
    return g_kernel.Lock()->admitsCalls;
}

bool IsHeapValid() {
    return g_kernel.Lock()->heapValid;
}

std::span<std::atomic<std::uint32_t>> get_virtual_address(std::uint32_t physicalAddress, std::uint32_t size) {
    const auto kernel = g_kernel.Lock();
    if (!kernel->maps) return {};
    // The first call for an address fixes the window's length, 1024 words for 4096 bytes; later
    // calls get the same words whatever size they pass. Map entries do not move, so the span stays
    // valid as windows are added, until a model reset destroys them.
    return kernel->windows.try_emplace(physicalAddress, size / sizeof(std::uint32_t)).first->second;
}

void model::SetColdBoot() {
    // Sets the word directly, so this leaves no journal line.
    g_kernel.Lock()->words[KernelControl::ColdBoot] = 1;
}

void model::RefuseDriverCalls() {
    g_kernel.Lock()->admitsCalls = false;
}

void model::RefuseMappings() {
    g_kernel.Lock()->maps = false;
}

void model::CorruptHeap() {
    g_kernel.Lock()->heapValid = false;
}

}  // namespace platform
