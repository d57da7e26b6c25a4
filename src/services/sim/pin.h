// The lock state, PIN entry, the facility locks and their passwords.
#pragma once

#include "core/reply_slot.h"
#include "vantor/security.h"

namespace vantor {

HRESULT RILDrv_GetPhoneLockedState(CRilInstanceHandle& instance);
// With a new PIN, the code is the PUK.
HRESULT RILDrv_UnlockPhone(CRilInstanceHandle& instance, const Password& code, const OptionalPassword& newPin);
HRESULT RILDrv_GetLockingStatus(CRilInstanceHandle& instance, LockFacility facility, const OptionalPassword& password);
HRESULT RILDrv_SetLockingStatus(CRilInstanceHandle& instance, LockFacility facility, const OptionalPassword& password,
                                LockStatus status);
HRESULT RILDrv_ChangeLockingPassword(CRilInstanceHandle& instance, LockFacility facility, PasswordChange kind,
                                     const Password& oldPassword, const Password& newPassword);

HRESULT ParseGetPhoneLockedState(Cursor reply, Blob& result);

// Whether "+CPIN" takes the SIM's PIN, or its PUK and a new PIN, and not the code of another lock.
[[nodiscard]] bool EntersSimPin();

// For the parser of "+CME ERROR: ", with its number.
void NoteBlockedPin(DWORD errorNumber);

// A reply rule: whoever could change a password has an unblocked SIM.
void NotePasswordChanged(const SentCommand& command, const CResponse& reply);

// A result rule: tells other programs that a PIN entry has ended.
void NoteUnlockEnded(const CCommand& command, const CResponse& response);

// Follow-ups.
void FollowSimUnlock(const CCommand& command, const CResponse& response);
void ShowPinLockMessage(const CCommand& command, const CResponse& response);

}  // namespace vantor
