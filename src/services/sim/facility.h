// What the facility locks and call barring have in common: "+CLCK" and "+CPWD" (3GPP TS 27.007 clauses 7.4 and 7.5).
#pragma once

#include "core/util/cursor.h"
#include "vantor/security.h"

namespace vantor {

// Nothing for a text that may not go into a command.
std::optional<std::string> CheckPassword(const Password& password);
// As a further parameter, with its comma and quotes; empty when the client gave none.
std::optional<std::string> PasswordParameter(const OptionalPassword& password);

inline constexpr DWORD kQueryLockMode = 2;

constexpr DWORD LockMode(LockStatus status) {
    return status == LockStatus::Enabled ? 1 : 0;
}

// "+CLCK: " and the status.
[[nodiscard]] bool ReadLockStatus(Cursor& reply, LockStatus& status);

std::string ChangePasswordCommand(std::string_view facility, std::string_view oldText, std::string_view newText);

}  // namespace vantor
