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

// A storage by its name in "+CPMS". None while the driver cannot tell: before the modem has accepted a selection, it
// uses its own default, and after a line with a selection failed, some of it may have taken.
using MessageStorageName = std::optional<std::string>;

// Where the modem reads and deletes messages, and where it writes them and sends them from (3GPP TS 27.005 clause
// 3.2.2).
struct MessageStorages {
    MessageStorageName read;
    MessageStorageName write;
};
[[nodiscard]] MessageStorages SelectedMessageStorages();
// A modem that starts saves none of the storages (3GPP TS 27.005 clause 3.3.4): it is back at its own defaults.
void ForgetSelectedMessageStorages();

// A send rule, read as the modem reads the line, whoever made it: notes the storages that it selects once the modem
// has taken the line.
void TrackMessageStorages(CCommand& command);

}  // namespace vantor
