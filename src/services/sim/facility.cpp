#include "services/sim/facility.h"

#include "core/util/command_text.h"
#include "core/util/format.h"

namespace vantor {

std::optional<std::string> CheckPassword(const Password& password) {
    return CheckOutsideField(password.text, Field::Quoted);
}

std::optional<std::string> PasswordParameter(const OptionalPassword& password) {
    if (!password.present) return std::string();
    const auto text = CheckPassword(password.password);
    return text ? std::optional{Format(",\"%s\"", *text)} : std::nullopt;
}

bool ReadLockStatus(Cursor& reply, LockStatus& status) {
    static constexpr Mapping<DWORD, LockStatus> kStatuses[] = {{0, LockStatus::Disabled}, {1, LockStatus::Enabled}};
    return reply.MatchLineStart("+CLCK: ") && reply.ReadMapped(kStatuses, status);
}

std::string ChangePasswordCommand(std::string_view facility, std::string_view oldText, std::string_view newText) {
    return Format("AT+CPWD=\"%s\",\"%s\",\"%s\"\r", facility, oldText, newText);
}

}  // namespace vantor
