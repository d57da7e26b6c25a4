// The type of a call, where the modem's word is not enough: an optional plug-in tells it from the remote number.
// Without the plug-in, nothing here has any effect.
#pragma once

#include "core/util/basics.h"
#include "vantor/supplementary.h"

namespace vantor {

void LoadCallTypePlugIn();
void ReleaseCallTypePlugIn();
bool IsCallTypePlugInEnabled();

// The call that is being dialled will be listed with this type.
void StorePendingDial(CallType type, std::string_view number);

// Gives a listed or progressing call the type that is known for it, or finds that out and remembers it.
void CacheCallType(CallInfoRecord& call);
// After a call list. `listed` is indexed by call id.
void ForgetUnlistedCallTypes(std::span<const bool> listed);

// The type of the call that is ringing. If there is none yet, its ring is deferred until there is.
std::optional<CallType> GetCurrentCallType();
void ResolveRingByCaller(const RemotePartyRecord& caller);
// A route rule.
void SendDeferredRing();

void ResolveWaitingCallType(CallWaitingInfoRecord& call);

// The call that was ringing is answered, or is gone.
std::optional<CallType> TakePendingCallType();
void ClearPendingCallType();

}  // namespace vantor
