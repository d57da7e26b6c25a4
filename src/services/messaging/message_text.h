// The messages that operators mean for the phone and not for its user, known by their text.
#pragma once

#include "vantor/messaging.h"

namespace vantor {

// On a Pelmarc SIM with the router switched on: the header indicates voice mail, or the text holds a count.
// Which protocol identifier makes a message a candidate is for the caller to say.
bool IsPelmarcVoiceMail(const DeliverFields& message);

// The text starts with one of the push-to-talk service's tags.
bool SearchPttSmsInContent(const DeliverFields& message);

}  // namespace vantor
