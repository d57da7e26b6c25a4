#include "services/equipment/equipment.h"

#include "core/handler.h"
#include "core/ready_state.h"
#include "radio/registration.h"
#include "radio/smart_roaming.h"
#include "services/calls/alternate_line.h"

namespace vantor {
namespace {

constexpr Milliseconds kRadioOffTimeout = 120s;  // the modem detaches from the network first
constexpr std::size_t kShortImeiLength = 15;

constexpr Mapping<DWORD, EquipmentState> kFunctionLevels[] = {
    {0, EquipmentState::Minimum},
    {1, EquipmentState::Full},
    {2, EquipmentState::TransmitOff},
    {3, EquipmentState::ReceiveOff},
    {4, EquipmentState::TransmitAndReceiveOff},
};

bool ReadLine(Cursor& reply, std::string_view prefix, std::string_view& text) {
    return reply.MatchLineStart(prefix) && reply.ReadUntilChar('\r', text) && reply.MatchCrLf();
}

HRESULT ParseGetEquipmentInfo(Cursor reply, Blob& result) {
    std::string_view manufacturer, model, version, radioVersion, serialNumber;
    if (!ReadLine(reply, "", manufacturer) || !ReadLine(reply, "", model) || !ReadLine(reply, "", version) ||
        !ReadLine(reply, "+RADIOVER: ", radioVersion) || !ReadLine(reply, "", serialNumber)) {
        return E_FAIL;
    }
    if (GetRegistryBOOL(Key::Driver, "EnableShortIMEI")) serialNumber = serialNumber.substr(0, kShortImeiLength);

    using Record = EquipmentInfoRecord;
    Record info{.params = Record::kManufacturer | Record::kModel | Record::kRevision | Record::kSerialNumber};
    SafeCopyA(info.manufacturer, manufacturer);
    SafeCopyA(info.model, model);
    SafeCopyA(info.revision, Format("%s_%s", radioVersion, version));
    SafeCopyA(info.serialNumber, serialNumber);
    result = Blob::Of(info);
    return S_OK;
}

HRESULT ParseGetEquipmentState(Cursor reply, Blob& result) {
    DWORD level = 0;
    if (!reply.MatchLineStart("+CFUN: ") || !reply.ReadDecimal(level) || !reply.MatchCrLf()) return E_FAIL;
    result = Blob::Of(FillEquipmentState(ToClient(kFunctionLevels, level).value_or(EquipmentState::Unknown)));
    return S_OK;
}

// The notification for a change to that state. A radio that is going off counts as off the network from now on.
CRilNotification PrepareChangeTo(EquipmentState state) {
    EquipmentStateRecord record = FillEquipmentState(state);
    if (record.radioSupport == RadioSupport::Off) {
        g_dwRegStatus = g_dwGPRSRegStatus = RegStatus::Unknown;
        record.readyState = 0;
    }
    return CRilNotification::Of(Notify::EquipmentState, record);
}

HRESULT SetStatusReports(bool on) {
    if (g_bRadioOff) return S_OK;
    for (const char* report : {"%CSQ", "+CREG", "+CGREG"}) {
        if (!QueueCmdIgnoreRsp({.text = Format("AT%s=%u\r", report, on)})) return E_FAIL;
    }
    return S_OK;
}

}  // namespace

HRESULT RILDrv_GetEquipmentInfo(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = "AT+CGMI;+CGMM;@v;+RADIOVER;+CGSN\r",
                               .api = Api::GetEquipmentInfo,
                               .options = CmdOpt::WhileRadioOff,
                               .parser = ParseGetEquipmentInfo});
}

HRESULT RILDrv_GetEquipmentState(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = "AT+CFUN?\r",
                               .api = Api::GetEquipmentState,
                               .options = CmdOpt::WhileRadioOff,
                               .parser = ParseGetEquipmentState});
}

HRESULT RILDrv_SetEquipmentState(CRilInstanceHandle& instance, EquipmentState state) {
    DebugPrint("SetEquipmentState: dwEquipmentState:(%x).", state);
    if (state > EquipmentState::TransmitAndReceiveOff) return E_INVALIDARG;
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto level = ToModem(kFunctionLevels, state);
    if (!level) return E_INVALIDARG;

    CommandSpec command{.text = Format("AT+CFUN=%u\r", *level),
                        .api = Api::SetEquipmentState,
                        .options = CmdOpt::WhileRadioOff,
                        .notification = PrepareChangeTo(state)};
    SetRegistryDWORD(Key::Platform, "LastEquipmentState", Raw(state));
    if (state == EquipmentState::Minimum) {
        ClearVoiceMailCounts("RILDrv_SetEquipmentState", "radio off");
        ArmLineRestore();
    }
    if (state == EquipmentState::Full) {
        ResetSmartRoaming();
        QueueCmdIgnoreRsp({.text = "AT+GTKC=2\r", .options = CmdOpt::Init, .timeout = g_dwTimeoutCmdInit});
        command.options |= CmdOpt::RadioOn | CmdOpt::Reinit;
    } else {
        SetRegistryDWORD(Key::Driver, "SIMState", 0);
        command.timeout = kRadioOffTimeout;
    }
    return QueueCmd(instance, std::move(command));
}

HRESULT MinimimPhoneFunction(CRilInstanceHandle& instance) {
    DebugPrint("MinimimPhoneFunction:  entering.");
    const HRESULT requestId = QueueCmd(instance, {.text = "AT+CFUN=0\r",
                                                  .api = Api::SetEquipmentState,
                                                  .options = CmdOpt::WhileRadioOff,
                                                  .notification = PrepareChangeTo(EquipmentState::Minimum)});
    DebugPrint("MinimimPhoneFunction:  exiting.");
    return requestId;
}

HRESULT RILDrv_DisableStatusReports(CRilInstanceHandle& /*instance*/) {
    return SetStatusReports(false);
}

HRESULT RILDrv_EnableStatusReports(CRilInstanceHandle& /*instance*/) {
    return SetStatusReports(true);
}

HRESULT RILDrv_UnsupportedRequest(CRilInstanceHandle& /*instance*/) {
    return E_NOTIMPL;
}

EquipmentStateRecord FillEquipmentState(EquipmentState state) {
    using Record = EquipmentStateRecord;
    const RadioSupport radio = state == EquipmentState::Full ? RadioSupport::On : RadioSupport::Off;
    return {.params = Record::kRadioSupport | Record::kState | Record::kReadyState,
            .radioSupport = state == EquipmentState::Unknown ? RadioSupport::Unknown : radio,
            .state = state,
            .readyState = g_dwReadyStateMask};
}

void ClearVoiceMailCounts(std::string_view caller, std::string_view occasion) {
    for (const char* line : {"Line1", "Line2"}) {
        const std::string key = Format(R"(HKEY_CURRENT_USER\System\State\Messages\vmail\%s\Unread)", line);
        if (!GetRegistryBOOL(key, "Count")) continue;
        DebugPrint("%s: Clear %s VMI at %s.", caller, line, occasion);
        SetRegistryDWORD(key, "Count", 0);
    }
}

void LearnRadioState(const CCommand& command, const CResponse& response) {
    if (command.api != Api::GetEquipmentState || !response.IsOk()) return;
    const auto record = response.blob.As<EquipmentStateRecord>();
    if (record && record->radioSupport != RadioSupport::Unknown)
        g_bRadioOff = record->radioSupport == RadioSupport::Off;
}

}  // namespace vantor
