// The phone's sounds.
#pragma once

#include <string_view>

namespace platform {

// Starts the sound and returns: the journal line "sound notify.wav".
void PlaySound(std::string_view name);

}  // namespace platform
