// The sub-codes that set something up and need a little more than a row of the table.
#pragma once

#include "core/command.h"
#include "core/util/buffers.h"
#include "vantor/extensions.h"

namespace vantor {

HRESULT RouteBroadcasts(CRilInstanceHandle& instance, bool on);
HRESULT ReportLocation(CRilInstanceHandle& instance, bool on);
HRESULT SwitchHomeZone(CRilInstanceHandle& instance, bool on);

HRESULT SetPppContext(CRilInstanceHandle& instance, DWORD index);
HRESULT SetAutoAttach(CRilInstanceHandle& instance, DWORD attach, DWORD second, DWORD third);
HRESULT SetHsdpa(CRilInstanceHandle& instance, DWORD mode);
HRESULT SetSmartRoaming(CRilInstanceHandle& instance, BOOL on);
HRESULT SetVideoBearer(CRilInstanceHandle& instance);

HRESULT GetBandCapability(CRilInstanceHandle& instance, DWORD selector);
HRESULT SetMemoryFull(CRilInstanceHandle& instance, DWORD full);

HRESULT WriteAudioTuning(CRilInstanceHandle& instance, const std::array<DWORD, 4>& values, InputView text);
HRESULT SendBluetoothFilter(CRilInstanceHandle& instance, DWORD filter, DWORD size, DWORD callerPointer);

HRESULT SwitchModemLog(CRilInstanceHandle& instance, SwitchAction action, InputView rest);
HRESULT SwitchUart(CRilInstanceHandle& instance, SwitchAction action);

}  // namespace vantor
