/*
 * Records an injected key as a journal line, in which every event other than Up reads as "down".
 */
#include "platform/keyboard.h"

#include <sstream>

#include "platform/journal.h"

namespace platform {

void InjectKey(VirtualKey key, KeyEvent event) {
    std::ostringstream line;
    line << "key 0x" << std::hex << static_cast<unsigned>(key) << (event == KeyEvent::Up ? " up" : " down");
    journal::Write(journal::Kind::User, line.str());
}

}  // namespace platform
