/*
 * Opens devices by name and turns each accepted control into a journal line. A name works unless
 * the model has listed it as removed or refusing. Removal is checked only on opening, so a Device
 * already open keeps working, while refusal is checked at every control.
 */
#include "platform/device.h"

#include <set>
#include <sstream>

#include "platform/journal.h"
#include "platform/model.h"

namespace platform {
namespace {

struct Faults {
    std::set<std::string, std::less<>> removed;
    std::set<std::string, std::less<>> refusing;
};

ModelState<Faults> g_faults;

}  // namespace

std::optional<Device> Device::Open(std::string_view name) {
    if (g_faults.Lock()->removed.contains(name)) return std::nullopt;
    return Device(name);
}

bool Device::IoControl(std::uint32_t code, std::span<const std::uint32_t> input) const {
    if (g_faults.Lock()->refusing.contains(m_name)) return false;
    std::ostringstream line;
    // Only the code is hexadecimal; without the return to decimal, an input word of 100 would be
    // printed as 64.
    line << m_name << " 0x" << std::hex << std::uppercase << code << ':' << std::dec;
    for (const std::uint32_t word : input) line << ' ' << word;
    journal::Write(journal::Kind::Device, line.str());
    return true;
}

void model::RemoveDevice(std::string_view name) {
    g_faults.Lock()->removed.emplace(name);
}

void model::RefuseDeviceControls(std::string_view name) {
    g_faults.Lock()->refusing.emplace(name);
}

}  // namespace platform
