// The national-language tables that the registry lists and text files hold.
#pragma once

#include "core/command.h"

namespace vantor {

HRESULT RILDrv_GetSMSNLTableList(CRilInstanceHandle& instance);

}  // namespace vantor
