// The device-specific request: the way for the phone's own tools to reach the modem's own commands.
#pragma once

#include "core/instance.h"

namespace vantor {

HRESULT DevSpecific(CRilInstanceHandle& instance, InputView input);

}  // namespace vantor
