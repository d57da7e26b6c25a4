// Key presses that no finger has made.
#pragma once

#include <cstdint>

namespace platform {

enum class VirtualKey : std::uint8_t { Talk = 0x72 };
enum class KeyEvent : std::uint32_t { Up = 2, SilentDown = 4 };

// Becomes a journal line of the form "key 0x72 down".
void InjectKey(VirtualKey key, KeyEvent event);

}  // namespace platform
