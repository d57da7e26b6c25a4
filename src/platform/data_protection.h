// Authenticated encryption under a random key that never leaves the platform and does not outlive the process.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Data can be unprotected only for the scope that it was protected for.
enum class ProtectionScope : std::uint32_t { System = 0x20000000 };

std::optional<std::vector<std::uint8_t>> ProtectData(std::span<const std::uint8_t> data, ProtectionScope scope);
// Nothing for a blob that has been altered.
std::optional<std::vector<std::uint8_t>> UnprotectData(std::span<const std::uint8_t> blob, ProtectionScope scope);

namespace model {
void RefuseDataProtection();
}

}  // namespace platform
