// The subscriber's own numbers, as the SIM lists them.
#pragma once

#include "core/command.h"

namespace vantor {

HRESULT RILDrv_GetSubscriberNumbers(CRilInstanceHandle& instance);

}  // namespace vantor
