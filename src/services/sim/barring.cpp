#include "services/sim/barring.h"

#include <set>

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "radio/init_strings.h"
#include "services/calls/dialer_string.h"
#include "services/calls/info_class.h"
#include "services/sim/facility.h"
#include "services/sim/subscriber.h"

namespace vantor {
namespace {

using enum BarringType;

constexpr Mapping<std::string_view, BarringType> kBarrings[] = {
    {"AO", AllOutgoing}, {"OI", OutgoingInternational}, {"OX", OutgoingInternationalExceptHome},
    {"AI", AllIncoming}, {"IR", IncomingWhenRoaming},   {"NS", IncomingNotInSim},
    {"AB", AllServices}, {"AG", AllOutgoingServices},   {"AC", AllIncomingServices},
};

// Barrings of which only one can be active (3GPP TS 22.088), the widest first.
struct Group {
    BarringType whole;
    std::span<const BarringType> members;
    std::string_view dialled;  // the service string that lifts them all
};

constexpr BarringType kOutgoingBarrings[] = {AllOutgoing, OutgoingInternational, OutgoingInternationalExceptHome};
constexpr BarringType kIncomingBarrings[] = {AllIncoming, IncomingWhenRoaming};
constexpr Group kOutgoing{AllOutgoingServices, kOutgoingBarrings, "ATD#333*"};
constexpr Group kIncoming{AllIncomingServices, kIncomingBarrings, "ATD#353*"};
constexpr Group kGroups[] = {kOutgoing, kIncoming};

constexpr DWORD kPasswordLockedError = 257;

// Those that were last found active.
Guarded<std::set<BarringType>> g_activeBarrings;

std::atomic<bool> g_fChangingBarringPassword = false;
const StartsAfresh kFreshStart(g_activeBarrings, g_fChangingBarringPassword);

std::string_view NameOf(BarringType type) {
    return ToModem(kBarrings, type).value_or("");
}

std::optional<BarringType> FirstActive(const Group& group) {
    const auto active = g_activeBarrings.Lock();
    const auto found = std::ranges::find_if(group.members, [&](BarringType type) { return active->contains(type); });
    return found == group.members.end() ? std::nullopt : std::optional{*found};
}

bool NamesWholeGroup(BarringType type, const Group& group) {
    return type == group.whole || type == group.members.front();
}

// These networks lift only the very barring that is named.
BarringType RewriteDeactivation(BarringType type) {
    if (NamesWholeGroup(type, kOutgoing) && FirstActive(kOutgoing) == OutgoingInternational) {
        if (g_switches.EnableKWBDECallBarring && ImsiStartsWith("26201")) {
            DebugPrint("SetCallBarringStatus: [Call Barring]: AO -> OI.");
            return OutgoingInternational;
        }
        if (g_switches.EnablePelmnixCallBarring && ImsiStartsWith("65501")) {
            DebugPrint("SetCallBarringStatus: [Call Barring]: AG/AO -> OI.");
            return OutgoingInternational;
        }
    }
    if (!g_switches.EnablePelmDECallBarring || !(ImsiStartsWith("26202") || ImsiStartsWith("65501"))) return type;

    for (const Group& group : kGroups) {
        const auto active = FirstActive(group);
        if (!active || !NamesWholeGroup(type, group)) continue;
        DebugPrint("SetCallBarringStatus: [Call Barring]: %s/%s -> %s%s", NameOf(group.whole),
                   NameOf(group.members.front()), NameOf(*active), active == AllIncoming ? " ." : ".");
        return *active;
    }
    return type;
}

// Messages are barred only when they alone are named.
DWORD BarringClassOf(DWORD infoClass) {
    return infoClass == InfoClass::Sms ? infoClass : MapInfoClasses(infoClass) & ~InfoClass::Sms;
}

bool WantsVideoFilter(DWORD atClass) {
    return atClass == kDefaultClasses || (atClass == 0 && g_switches.CBCWOfNoVT);
}

// The class to name in the command; 0 for none. A service string that the user typed is passed on unfiltered, and is
// used up by this.
DWORD TakeClassParameter(DWORD atClass) {
    const bool typed = ReadDialerMMIString().has_value();
    DeleteDialerMMIString();
    if (!WantsVideoFilter(atClass)) return atClass;
    return typed ? 0 : kTeleserviceClasses;
}

std::string BarringCommandStart(BarringType type, DWORD mode) {
    return Format("AT+CLCK=\"%s\",%u", NameOf(type), mode);
}

// `password` is the third parameter with its comma, or empty.
std::string BarringCommand(BarringType type, DWORD mode, const std::string& password, DWORD atClass) {
    const std::string start = BarringCommandStart(type, mode);
    if (atClass == 0) return start + password + "\r";
    return Format("%s%s,%u\r", start, password.empty() ? std::string(",") : password, atClass);
}

// Of several lines, one for each class, the first counts.
HRESULT ParseGetCallBarringStatus(Cursor reply, Blob& result) {
    LockStatus status{};
    DWORD atClass = 0;
    if (!ReadLockStatus(reply, status) || (reply.MatchComma() && !reply.ReadDecimal(atClass)) || !reply.MatchCrLf()) {
        return E_FAIL;
    }
    result = Blob::Of(status);
    return S_OK;
}

// Without password and class the mode ends the command.
bool HasMode(const CCommand& command, BarringType type, LockStatus status) {
    const std::string start = BarringCommandStart(type, LockMode(status));
    return Contains(command.text, start + ",") || Contains(command.text, start + "\r");
}

// A query counts only when it asks about every class.
void RememberBarring(const CCommand& command, const CResponse& response) {
    const auto active = g_activeBarrings.Lock();
    for (const Group& group : kGroups) {
        for (const BarringType type : group.members) {
            if (Contains(command.text, BarringCommandStart(type, kQueryLockMode) + ",\r")) {
                active->erase(type);
                if (response.blob.As<LockStatus>() == LockStatus::Enabled) active->insert(type);
            } else if (HasMode(command, type, LockStatus::Disabled)) {
                active->erase(type);
            } else if (HasMode(command, type, LockStatus::Enabled)) {
                for (const BarringType replaced : group.members) active->erase(replaced);
                active->insert(type);
            }
        }
    }
}

// These networks refuse to lift a group in which nothing is barred.
bool LiftsNothing(const CCommand& command) {
    const bool pelm = g_switches.EnablePelmDECallBarring && (ImsiStartsWith("26202") || ImsiStartsWith("26201"));
    const bool cindervale = g_switches.EnableCindervaleCBWorkaround && ImsiStartsWith("73404");
    return (pelm || cindervale) && std::ranges::any_of(kGroups, [&](const Group& group) {
               const bool lifts = HasMode(command, group.whole, LockStatus::Disabled) ||
                                  (cindervale && Contains(command.text, group.dialled));
               return lifts && !FirstActive(group);
           });
}

}  // namespace

HRESULT RILDrv_GetCallBarringStatus(CRilInstanceHandle& instance, BarringType type, DWORD infoClass,
                                    const OptionalPassword& password) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    auto parameter = PasswordParameter(password);
    if (NameOf(type).empty() || !parameter) return E_INVALIDARG;

    const DWORD atClass = BarringClassOf(infoClass);
    if (parameter->empty() && atClass != kDefaultClasses) parameter = ",";
    // Unlogged also without a password, for the state of the barring.
    return QueueCmd(instance, {.text = BarringCommand(type, kQueryLockMode, *parameter, TakeClassParameter(atClass)),
                               .api = Api::GetCallBarringStatus,
                               .options = CmdOpt::Unlogged,
                               .parser = ParseGetCallBarringStatus});
}

HRESULT SetCallBarringStatus(CRilInstanceHandle& instance, BarringType type, DWORD infoClass,
                             const OptionalPassword& password, LockStatus status) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto parameter = PasswordParameter(password);
    if (NameOf(type).empty() || !parameter) return E_INVALIDARG;

    if (status != LockStatus::Enabled) type = RewriteDeactivation(type);
    const DWORD atClass = BarringClassOf(infoClass);
    if (WantsVideoFilter(atClass))
        DebugPrint("SetCallBarringStatus: Classes filter for VT in Call Barring is set to 13.");
    // Unlogged also without a password, for the state of the barring.
    return QueueCmd(instance, {.text = BarringCommand(type, LockMode(status), *parameter, TakeClassParameter(atClass)),
                               .api = Api::SetCallBarringStatus,
                               .options = CmdOpt::Unlogged});
}

HRESULT RILDrv_ChangeCallBarringPassword(CRilInstanceHandle& instance, BarringType type, const Password& oldPassword,
                                         const Password& newPassword) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto oldText = CheckPassword(oldPassword);
    const auto newText = CheckPassword(newPassword);
    if (NameOf(type).empty() || !oldText || !newText) return E_INVALIDARG;
    return QueueCmd(instance, {.text = ChangePasswordCommand(NameOf(type), *oldText, *newText),
                               .api = Api::ChangeCallBarringPassword});
}

HRESULT RILDrv_ChangeCallBarringPasswordEX(CRilInstanceHandle& instance, BarringType type, const Password& oldPassword,
                                           const Password& newPassword, const Password& confirmation) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto newText = CheckPassword(newPassword);
    const auto repeated = CheckPassword(confirmation);
    if (!newText || !repeated) return E_INVALIDARG;
    if (*newText != *repeated) {
        DebugPrint(
            "RILDrv_ChangeCallBarringPasswordEX:  Mismatch between the new password and the confirming password");
        return Error::PasswordMismatch;
    }
    return RILDrv_ChangeCallBarringPassword(instance, type, oldPassword, newPassword);
}

void MarkBarringPasswordChange(const CCommand& command) {
    g_fChangingBarringPassword = g_fKDNFeatures && command.api == Api::ChangeCallBarringPassword;
}

bool IsBarringPasswordLocked(DWORD errorNumber) {
    if (!g_fChangingBarringPassword.exchange(false) || errorNumber != kPasswordLockedError) return false;
    DebugPrint("ParseExtError(): Call barring password is locked.");
    return true;
}

void EndBarringPasswordChange(const CCommand& command, const CResponse& response) {
    if (command.api == Api::ChangeCallBarringPassword && !response.Is(Result::Error)) {
        g_fChangingBarringPassword = false;
    }
}

void FollowBarring(const CCommand& command, CResponse& response) {
    if (!IsOneOf(command.api, Api::GetCallBarringStatus, Api::SetCallBarringStatus)) return;
    if (response.IsOk()) RememberBarring(command, response);
    if (response.GetErrorCode() == Error::OperationNotAllowed && LiftsNothing(command)) response.SetResult(Result::Ok);
}

}  // namespace vantor
