// The fax sub-codes that take more than a number.
#pragma once

#include "core/command.h"
#include "vantor/extensions.h"

namespace vantor {

HRESULT SetFaxClass(CRilInstanceHandle& instance, FaxClass faxClass);
HRESULT SetFaxCapabilities(CRilInstanceHandle& instance, const FaxParameterList<9>& list);
HRESULT SetFaxNegotiationReports(CRilInstanceHandle& instance, const FaxParameterList<4>& list);
HRESULT SetFaxSession(CRilInstanceHandle& instance, const FaxParameterList<9>& list);
HRESULT SetFaxLocalId(CRilInstanceHandle& instance, const FaxLocalId& id);

}  // namespace vantor
