// The service string, such as "**21*123#", that the user typed and the dialer turned into a request. The dialer
// leaves it in the registry for requests that need to know more than their arguments say. It may hold a password.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// Narrowed as WideToLatin1 does. It is outside text.
std::optional<std::string> ReadDialerMMIString();

bool DeleteDialerMMIString();

}  // namespace vantor
