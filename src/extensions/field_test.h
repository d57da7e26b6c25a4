// The engineering-mode reports.
#pragma once

#include "core/command.h"
#include "core/util/buffers.h"
#include "vantor/field_test.h"

namespace vantor {

// Null for a sub-code that asks for none.
const field_test::Report* FindFieldTestReport(SubCode code);

HRESULT QueryFieldTestReport(CRilInstanceHandle& instance, const field_test::Report& report);

// The second parameter may be left out.
HRESULT SetFieldTestMode(CRilInstanceHandle& instance, DWORD mode, InputView rest);

}  // namespace vantor
