// The built-in table of the world's networks, which is made from operators.tsv.
#pragma once

#include "core/command.h"
#include "vantor/operators.h"

namespace vantor {

// Fills in the long name and the country for the record's numeric. False when the table does not know it.
bool LookUpInOperatorTable(OperatorNamesRecord& names);

HRESULT RILDrv_GetAllOperatorsList(CRilInstanceHandle& instance);

// The identity does not say how long its network code is; the table does. Publishes the code for other programs.
void CheckPLMNInTable(std::string_view imsi);

}  // namespace vantor
