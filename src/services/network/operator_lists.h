// The networks that are in reach, and the SIM's list of preferred ones.
#pragma once

#include "core/command.h"
#include "vantor/operators.h"

namespace vantor {

HRESULT RILDrv_GetOperatorList(CRilInstanceHandle& instance);

HRESULT RILDrv_GetPreferredOperatorList(CRilInstanceHandle& instance, OperatorFormat format);
HRESULT RILDrv_AddPreferredOperator(CRilInstanceHandle& instance, DWORD index, const OperatorNamesRecord& names);
HRESULT RILDrv_RemovePreferredOperator(CRilInstanceHandle& instance, DWORD index);

}  // namespace vantor
