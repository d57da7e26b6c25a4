// The modem's serial ports for data, which clients open themselves, and the copy of the command port's traffic.
#pragma once

#include "core/instance.h"

namespace vantor {

bool RILDrv_GetSerialPortName(CRilInstanceHandle& instance, InputView input, OutputView& output);
bool RILDrv_GetAuxSerialPortName(CRilInstanceHandle& instance, InputView input, OutputView& output);

HRESULT RILDrv_SetDataPortOwner(CRilInstanceHandle& instance, BOOL owns);
HRESULT RILDrv_UnsupportedPortRequest(CRilInstanceHandle& instance);

}  // namespace vantor
