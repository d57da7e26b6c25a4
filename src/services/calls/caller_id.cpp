#include "services/calls/caller_id.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "services/calls/service_status.h"

namespace vantor {

std::atomic<DWORD> g_fCallerIdEnabled = 1;
std::atomic<DWORD> g_dwLastClir = 0;

namespace {

constexpr Mapping<DWORD, Provisioning> kPresentationProvisioning[] = {{0, Provisioning::NotProvisioned},
                                                                      {1, Provisioning::Provisioned}};

constexpr DWORD kClirAsSubscribed = 0;
constexpr Mapping<DWORD, ServiceStatus> kClirStatuses[] = {
    {kClirAsSubscribed, ServiceStatus::NetworkDefault}, {1, ServiceStatus::Enabled}, {2, ServiceStatus::Disabled}};

constexpr DWORD kClirPermanent = 1;
constexpr DWORD kClirUnknown = 2;
constexpr DWORD kClirTemporarilyAllowed = 4;
constexpr Mapping<DWORD, Provisioning> kClirProvisioning[] = {
    {0, Provisioning::NotProvisioned},
    {kClirPermanent, Provisioning::Provisioned},
    {3, Provisioning::TemporarilyRestricted},
    {kClirTemporarilyAllowed, Provisioning::TemporarilyAllowed},
};

std::atomic<bool> g_fClirProvisioned = true;
const StartsAfresh kFreshStart(g_fCallerIdEnabled, g_dwLastClir, g_fClirProvisioned);

void KeepClip(DWORD setting) {
    g_fCallerIdEnabled = setting;
    SetRegistryDWORD(Key::Platform, "LastCLIP", setting);
}

void KeepClir(DWORD setting) {
    g_dwLastClir = setting;
    SetRegistryDWORD(Key::Platform, "LastCLIR", setting);
}

// All three queries are answered "<the modem's setting>,<the network's provisioning>".
bool ReadSetting(Cursor& reply, std::string_view prefix, DWORD& setting) {
    return reply.MatchLineStart(prefix) && reply.ReadDecimal(setting);
}

bool ReadProvisioning(Cursor& reply, DWORD& provisioning) {
    return reply.MatchComma() && reply.ReadDecimal(provisioning) && reply.MatchCrLf();
}

HRESULT FinishPresentationReply(Cursor rest, DWORD setting, Blob& result) {
    DWORD provisioning = 0;
    if (!ReadProvisioning(rest, provisioning)) return E_FAIL;
    result = Blob::Of(IdSettingsRecord{
        .status = StatusOfMode(setting),
        .provisioning = ToClient(kPresentationProvisioning, provisioning).value_or(Provisioning::Unknown)});
    return S_OK;
}

HRESULT ParseGetCallerIdSettings(Cursor reply, Blob& result) {
    DWORD setting = 0;
    if (!ReadSetting(reply, "+CLIP: ", setting)) return E_FAIL;
    KeepClip(setting);
    return FinishPresentationReply(reply, setting, result);
}

HRESULT ParseGetDialedIdSettings(Cursor reply, Blob& result) {
    DWORD setting = 0;
    if (!ReadSetting(reply, "+COLP: ", setting)) return E_FAIL;
    return FinishPresentationReply(reply, setting, result);
}

// One operator lets its subscribers hide their number call by call, whatever its network says.
DWORD CorrectClirProvisioning(DWORD provisioning) {
    if (GetRegistryDWORD(Key::Driver, "FakeCLIRForKwbUS") != 1U) return provisioning;
    DebugPrint("Fake CLIR for KWB US");
    if (!IsOneOf(provisioning, kClirPermanent, kClirUnknown)) return provisioning;
    DebugPrint("Fake (%d) to 4", provisioning);
    return kClirTemporarilyAllowed;
}

HRESULT ParseGetHideIdSettings(Cursor reply, Blob& result) {
    DWORD setting = 0;
    DWORD provisioning = 0;
    if (!ReadSetting(reply, "+CLIR: ", setting)) return E_FAIL;
    KeepClir(setting);
    if (!ReadProvisioning(reply, provisioning)) return E_FAIL;

    const IdSettingsRecord settings{
        .status = ToClient(kClirStatuses, setting).value_or(ServiceStatus::Unknown),
        .provisioning =
            ToClient(kClirProvisioning, CorrectClirProvisioning(provisioning)).value_or(Provisioning::Unknown)};
    g_fClirProvisioned = settings.provisioning != Provisioning::NotProvisioned;
    result = Blob::Of(settings);
    return S_OK;
}

}  // namespace

HRESULT RILDrv_GetCallerIdSettings(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance,
                    {.text = "AT+CLIP?\r", .api = Api::GetCallerIdSettings, .parser = ParseGetCallerIdSettings});
}

HRESULT RILDrv_SetCallerIdStatus(CRilInstanceHandle& instance, ServiceStatus status) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto mode = ModeOfStatus(status);
    if (!mode) return E_INVALIDARG;
    const HRESULT requestId =
        QueueCmd(instance, {.text = Format("AT+CLIP=%d\r", *mode), .api = Api::SetCallerIdStatus});
    if (!Failed(requestId)) KeepClip(*mode);
    return requestId;
}

HRESULT RILDrv_GetHideIdSettings(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = "AT+CLIR?\r", .api = Api::GetHideIdSettings, .parser = ParseGetHideIdSettings});
}

HRESULT RILDrv_SetHideIdStatus(CRilInstanceHandle& instance, ServiceStatus status) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    if (status == ServiceStatus::Enabled && !g_fClirProvisioned) return Error::FacilityNotSubscribed;
    const auto setting = ToModem(kClirStatuses, status);
    if (!setting) return E_INVALIDARG;
    KeepClir(*setting);  // first, so that the follow-up of a quick refusal has the last word
    return QueueCmd(instance, {.text = Format("AT+CLIR=%u\r", *setting), .api = Api::SetHideIdStatus});
}

HRESULT RILDrv_GetDialedIdSettings(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance,
                    {.text = "AT+COLP?\r", .api = Api::GetDialedIdSettings, .parser = ParseGetDialedIdSettings});
}

HRESULT RILDrv_SetDialedIdStatus(CRilInstanceHandle& instance, ServiceStatus status) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto mode = ModeOfStatus(status);
    if (!mode) return E_INVALIDARG;
    return QueueCmd(instance, {.text = Format("AT+COLP=%d\r", *mode), .api = Api::SetDialedIdStatus});
}

void ReadLastCallerIdSettings() {
    g_fCallerIdEnabled = GetRegistryDWORD(Key::Platform, "LastCLIP").value_or(1);
    g_dwLastClir = GetRegistryDWORD(Key::Platform, "LastCLIR").value_or(kClirAsSubscribed);
}

void ForgetRefusedHideId(const CCommand& command, const CResponse& response) {
    if (command.api == Api::SetHideIdStatus && !response.IsOk()) KeepClir(kClirAsSubscribed);
}

}  // namespace vantor
