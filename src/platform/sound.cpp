#include "platform/sound.h"

#include "platform/journal.h"

namespace platform {

void PlaySound(std::string_view name) {
    journal::Write(journal::Kind::User, std::string("sound ").append(name));
}

}  // namespace platform
