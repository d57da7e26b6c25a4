#include "services/data/packet_service.h"

#include "core/handler.h"
#include "platform/registry.h"
#include "radio/registration.h"
#include "radio/restart.h"
#include "services/data/data_values.h"
#include "services/data/parameters.h"

namespace vantor {
namespace {

HRESULT ParseGetGPRSAttached(Cursor reply, Blob& result) {
    DWORD attached = 0;
    if (!reply.MatchLineStart("+CGATT: ") || !reply.ReadDecimal(attached)) return E_FAIL;
    result = Blob::Of(attached);
    return S_OK;
}

HRESULT ParseGetGPRSRegistrationStatus(Cursor reply, Blob& result) {
    DWORD reportMode = 0;
    DWORD status = 0;
    if (!reply.MatchLineStart("+CGREG: ") || !ReadDecimals(reply, reportMode, status)) return E_FAIL;
    result = Blob::Of(g_dwGPRSRegStatus = MapRegStatus(status));
    return S_OK;
}

HRESULT ParseGetGPRSClass(Cursor reply, Blob& result) {
    std::string_view name;
    if (!reply.MatchLineStart("+CGCLASS: ") || !reply.ReadQuotedString(name)) return E_FAIL;
    result = Blob::Of(ToClient(kGprsClasses, name).value_or(0));
    return S_OK;
}

HRESULT ParseGetMOSMSService(Cursor reply, Blob& result) {
    DWORD service = 0;
    if (!reply.MatchLineStart("+CGSMS: ") || !reply.ReadDecimal(service)) return E_FAIL;
    result = Blob::Of(ToClient(kMessageBearers, service).value_or(0));
    return S_OK;
}

}  // namespace

HRESULT RILDrv_SetGPRSAttached(CRilInstanceHandle& instance, BOOL attach) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    return QueueCmd(instance, {.text = Format("AT+CGATT=%u\r", attach != FALSE), .api = Api::SetGPRSAttached});
}

HRESULT RILDrv_GetGPRSAttached(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    if (IsWithinRadioResetWindow()) return CompleteAtOnce(instance, Blob::Of(BOOL{FALSE}));
    return QueueCmd(instance, {.text = "AT+CGATT?\r", .api = Api::GetGPRSAttached, .parser = ParseGetGPRSAttached});
}

HRESULT RILDrv_GetGPRSRegistrationStatus(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    return QueueCmd(
        instance,
        {.text = "AT+CGREG?\r", .api = Api::GetGPRSRegistrationStatus, .parser = ParseGetGPRSRegistrationStatus});
}

HRESULT RILDrv_GetGPRSClass(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    return QueueCmd(instance, {.text = "AT+CGCLASS?\r", .api = Api::GetGPRSClass, .parser = ParseGetGPRSClass});
}

HRESULT RILDrv_SetGPRSClass(CRilInstanceHandle& instance, GprsClass mobileClass) {
    const auto name = ToModem(kGprsClasses, Raw(mobileClass));
    if (!CheckInstanceAccess(instance) || !name) return E_INVALIDARG;
    return QueueCmd(instance, {.text = Format("AT+CGCLASS=\"%s\"\r", *name), .api = Api::SetGPRSClass});
}

HRESULT RILDrv_GetMOSMSService(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    return QueueCmd(instance, {.text = "AT+CGSMS?\r", .api = Api::GetMOSMSService, .parser = ParseGetMOSMSService});
}

// The choice is stored, since the modem is told it again whenever the SIM starts.
HRESULT RILDrv_SetMOSMSService(CRilInstanceHandle& instance, MessageBearer bearer) {
    const auto service = ToModem(kMessageBearers, Raw(bearer));
    if (!CheckInstanceAccess(instance) || !service) return E_INVALIDARG;
    SetRegistryDWORD(Key::Platform, "SMSService", *service);
    platform::registry::Flush();
    DebugPrint("RILDrv_SetMOSMSService:set CGSMS:(%d)", *service);
    return QueueCmd(instance, {.text = Format("AT+CGSMS=%u\r", *service), .api = Api::SetMOSMSService});
}

}  // namespace vantor
