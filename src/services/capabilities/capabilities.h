// Tells a client what the modem supports.
#pragma once

#include "core/instance.h"
#include "vantor/capabilities.h"

namespace vantor {

HRESULT RILDrv_GetDevCaps(CRilInstanceHandle& instance, CapsType type);

}  // namespace vantor
