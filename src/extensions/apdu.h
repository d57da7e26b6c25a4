// Passing a car kit's commands to the card while the phone is its card reader.
#pragma once

#include "core/command.h"
#include "vantor/extensions.h"

namespace vantor {

HRESULT SendApdu(CRilInstanceHandle& instance, const ApduRequest& request);

}  // namespace vantor
