/*
 * Turns each switch of an LED into one journal line of kind User.
 */
#include "platform/notification_led.h"

#include "platform/journal.h"

namespace platform {

void SwitchNotificationLed(unsigned number, bool on) {
    journal::Write(journal::Kind::User, "LED " + std::to_string(number) + (on ? " on" : " off"));
}

}  // namespace platform
