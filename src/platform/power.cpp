#include "platform/power.h"

#include "platform/journal.h"

namespace platform {

void SwitchDeviceOn() {
    journal::Write(journal::Kind::Power, "notification 6, 0");
}

}  // namespace platform
