// Call barring, its password, and the work-arounds for networks that cannot lift a whole group of barrings.
#pragma once

#include "core/response.h"
#include "vantor/security.h"

namespace vantor {

HRESULT RILDrv_GetCallBarringStatus(CRilInstanceHandle& instance, BarringType type, DWORD infoClass,
                                    const OptionalPassword& password);
HRESULT SetCallBarringStatus(CRilInstanceHandle& instance, BarringType type, DWORD infoClass,
                             const OptionalPassword& password, LockStatus status);
HRESULT RILDrv_ChangeCallBarringPassword(CRilInstanceHandle& instance, BarringType type, const Password& oldPassword,
                                         const Password& newPassword);
HRESULT RILDrv_ChangeCallBarringPasswordEX(CRilInstanceHandle& instance, BarringType type, const Password& oldPassword,
                                           const Password& newPassword, const Password& confirmation);

// One operator's network has an error number of its own for a barring password that is locked. A send rule notes
// that a password change is under way, the parser of extended errors asks, and a follow-up ends it.
void MarkBarringPasswordChange(const CCommand& command);
bool IsBarringPasswordLocked(DWORD errorNumber);
void EndBarringPasswordChange(const CCommand& command, const CResponse& response);

// A follow-up: remembers which barrings are active, and lets a request to lift none of them succeed.
void FollowBarring(const CCommand& command, CResponse& response);

}  // namespace vantor
