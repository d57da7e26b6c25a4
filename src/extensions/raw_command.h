// A command of the caller's own making, for test tools.
#pragma once

#include "core/command.h"
#include "core/util/buffers.h"

namespace vantor {

HRESULT SendRawCommand(CRilInstanceHandle& instance, InputView input);

}  // namespace vantor
