// The message service, the storages and the service centre ("+CSMS", "+CPMS", "+CSCA").
#pragma once

#include "core/rules.h"
#include "vantor/messaging.h"

namespace vantor {

HRESULT RILDrv_GetMsgServiceOptions(CRilInstanceHandle& instance);
HRESULT RILDrv_SetMsgServiceOptions(CRilInstanceHandle& instance, const MsgServiceOptionsRecord& options);
HRESULT RILDrv_GetMsgConfig(CRilInstanceHandle& instance);
HRESULT RILDrv_SetMsgConfig(CRilInstanceHandle& instance, const MsgConfigRecord& config);

// A quoted storage name; one that the driver does not know gives MessageStorage::Unknown.
[[nodiscard]] bool ParseMsgLocationName(Cursor& text, MessageStorage& location);

// A send rule: some operators do not let the service centre be changed.
FakeReply ProtectServiceCentre(const CCommand& command);

}  // namespace vantor
