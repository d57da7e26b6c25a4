// The sub-codes that reach the card, or carry one of its secrets.
#pragma once

#include "core/command.h"
#include "core/util/buffers.h"
#include "vantor/extensions.h"

namespace vantor {

HRESULT ChangeSimLock(CRilInstanceHandle& instance, const SimLockRequest& request);
HRESULT VerifyPin2(CRilInstanceHandle& instance, InputView pin);
HRESULT ChangeAllBarringPassword(CRilInstanceHandle& instance, const std::array<DWORD, 3>& callerPointers);

HRESULT AuthenticateIsim(CRilInstanceHandle& instance, DWORD context, InputView challenge);
HRESULT AccessIsim(CRilInstanceHandle& instance, const CardAccessRequest& request, InputView data);
HRESULT AccessPhonebookFile(CRilInstanceHandle& instance, const CardAccessRequest& request, InputView data);

HRESULT GetToolkitImage(CRilInstanceHandle& instance, const ToolkitImageRequest& request);
HRESULT SendToolkitEvent(CRilInstanceHandle& instance, InputView hex);

}  // namespace vantor
