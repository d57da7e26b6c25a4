// From the numbers of the modem's extended errors to the driver's codes. An unknown number gives E_FAIL.
#pragma once

#include "core/util/basics.h"

namespace vantor {

HRESULT EquipmentErrorCode(DWORD number);  // +CME ERROR
HRESULT MessageErrorCode(DWORD number);    // +CMS ERROR
HRESULT VendorErrorCode(DWORD number);     // +EXT ERROR

}  // namespace vantor
