// The status store: words of flags from which the shell draws its indicators.
#pragma once

#include <cstdint>

namespace platform {

enum class StatusItem : std::uint32_t { Phone = 0x60013 };

// Replaces the bits of the mask with those of the value.
void UpdateStatus(StatusItem item, std::uint32_t mask, std::uint32_t value);
std::uint32_t ReadStatus(StatusItem item);

}  // namespace platform
