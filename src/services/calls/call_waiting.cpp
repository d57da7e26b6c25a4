#include "services/calls/call_waiting.h"

#include "core/handler.h"
#include "services/calls/dialer_string.h"
#include "services/calls/info_class.h"
#include "services/calls/service_status.h"

namespace vantor {
namespace {

constexpr DWORD kQueryMode = 2;

// The leading 1 keeps the reports of waiting calls switched on.
std::string WaitingCommand(DWORD mode, std::optional<DWORD> classes) {
    return classes ? Format("AT+CCWA=1,%u,%u\r", mode, *classes) : Format("AT+CCWA=1,%u\r", mode);
}

// One line "+CCWA: <status>,<class>" for each class. The result is the classes that it is enabled for.
HRESULT ParseGetCallWaitingSettings(Cursor reply, Blob& result) {
    DWORD enabled = 0;
    while (reply.MatchLineStart("+CCWA: ")) {
        DWORD status = 0;
        DWORD classes = 0;
        if (reply.ReadDecimal(status) && reply.MatchComma() && reply.ReadDecimal(classes) &&
            StatusOfMode(status) == ServiceStatus::Enabled) {
            enabled |= classes == kLine2VoiceClass ? InfoClass::Voice : MapInfoClasses(classes);
        }
        if (!reply.SkipPastCrLf()) return E_FAIL;
    }
    result = Blob::Of(enabled);
    return S_OK;
}

// Some networks refuse a request for all classes, or would apply it to video calls.
std::optional<DWORD> ClassesToSwitch(ServiceStatus status, DWORD classes) {
    if (NeedsClassField(classes)) return classes;
    const auto dialled = classes == 0 ? ReadDialerMMIString() : std::nullopt;
    if (dialled == (status == ServiceStatus::Enabled ? "*43*89#" : "#43*89#")) return kLine2VoiceClass;
    if (GetRegistryBOOL(Key::PhoneSetting, "CWTranslate")) return InfoClass::Voice;
    if (!dialled && g_switches.CBCWOfNoVT) return kTeleserviceClasses;
    return std::nullopt;
}

}  // namespace

HRESULT RILDrv_GetCallWaitingSettings(CRilInstanceHandle& instance, DWORD infoClasses) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const DWORD classes = MapInfoClasses(infoClasses);
    DeleteDialerMMIString();
    return QueueCmd(
        instance, {.text = WaitingCommand(kQueryMode, NeedsClassField(classes) ? std::optional{classes} : std::nullopt),
                   .api = Api::GetCallWaitingSettings,
                   .parser = ParseGetCallWaitingSettings});
}

HRESULT RILDrv_SetCallWaitingStatus(CRilInstanceHandle& instance, ServiceStatus status, DWORD infoClasses) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto mode = ModeOfStatus(status);
    if (!mode) return E_INVALIDARG;
    const auto classes = ClassesToSwitch(status, MapInfoClasses(infoClasses));
    DeleteDialerMMIString();
    return QueueCmd(instance, {.text = WaitingCommand(*mode, classes), .api = Api::SetCallWaitingStatus});
}

}  // namespace vantor
