// Reading, writing, deleting, sending and acknowledging messages, in PDU mode.
#pragma once

#include "core/command.h"
#include "vantor/messaging.h"

namespace vantor {

HRESULT RILDrv_ReadMsg(CRilInstanceHandle& instance, DWORD index);
HRESULT RILDrv_DeleteMsg(CRilInstanceHandle& instance, DWORD index);
HRESULT RILDrv_WriteMsg(CRilInstanceHandle& instance, const MessageRecord& message, MessageStatus status);
HRESULT RILDrv_SendMsg(CRilInstanceHandle& instance, const MessageRecord& message, DWORD options);
HRESULT RILDrv_SendStoredMsg(CRilInstanceHandle& instance, DWORD index, DWORD options);
HRESULT RILDrv_SendMsgAcknowledgement(CRilInstanceHandle& instance, BOOL success);

}  // namespace vantor
