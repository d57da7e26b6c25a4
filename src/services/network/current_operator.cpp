#include "services/network/current_operator.h"

#include "core/handler.h"
#include "core/workers.h"
#include "radio/phone_info.h"
#include "radio/registration.h"
#include "radio/time/network_time.h"
#include "services/network/context_allowance.h"
#include "services/network/eons.h"
#include "services/network/name_decorations.h"
#include "services/network/names_record.h"
#include "services/network/operator_names.h"
#include "services/network/serving_network.h"
#include "services/network/status_icons.h"
#include "services/sim/subscriber.h"

namespace vantor {
namespace {

using Names = OperatorNamesRecord;

struct ServingOperator {
    Names names;
    std::optional<DWORD> numeric;
    std::optional<NetworkType> type;
};

struct Technology {
    SystemType system = SystemType::Gsm;
    BOOL capability = FALSE;
    NetworkIcon icon = NetworkIcon::Gsm;
    DWORD namesBit = 0;
};

constexpr Mapping<NetworkType, Technology> kTechnologies[] = {
    {NetworkType::Gsm, {SystemType::Gprs, FALSE, NetworkIcon::Gsm, Names::kGsm}},
    {NetworkType::GsmCompact, {SystemType::Gprs, FALSE, NetworkIcon::Gsm, Names::kGsmCompact}},
    {NetworkType::Umts, {SystemType::Umts, TRUE, NetworkIcon::Umts, Names::kUtran}},
    {NetworkType::Edge, {SystemType::Edge, FALSE, NetworkIcon::Edge, Names::kGsm}},
    {NetworkType::Hsdpa, {SystemType::Hsdpa, TRUE, NetworkIcon::Hsdpa}},
    {NetworkType::Gprs, {SystemType::Gsm, TRUE, NetworkIcon::Gsm, Names::kGsm}},
    {NetworkType::EdgeAttached, {SystemType::Edge, TRUE, NetworkIcon::Edge, Names::kGsm}},
};

Technology Describe(NetworkType type) {
    return ToClient(kTechnologies, type).value_or(Technology{});
}

bool ReadNumeric(Cursor& reply, ServingOperator& serving) {
    constexpr DWORD kBroadcastCode = 45404;
    constexpr DWORD kReportedCode = 45403;
    DWORD numeric = 0;
    const bool quoted = reply.MatchPrefix("\"");
    if (!reply.ReadDecimal(numeric) || (quoted && !reply.MatchPrefix("\""))) return false;
    serving.numeric = g_f45404Workaround && numeric == kBroadcastCode ? kReportedCode : numeric;
    SetNumeric(serving.names, *serving.numeric);
    return true;
}

// +COPS: <mode>[,<format>,"<operator>"[,<AcT>]]
HRESULT ReadServingOperator(Cursor reply, ServingOperator& serving) {
    DWORD mode = 0;
    DWORD format = 0;
    if (!reply.MatchLineStart("+COPS: ") || !reply.ReadDecimal(mode)) return E_FAIL;
    if (!reply.MatchComma()) return Error::NoOperator;
    if (!reply.ReadDecimal(format) || !reply.MatchComma() || !ToClient(kOperatorFormats, format)) return E_FAIL;

    const bool named =
        format == ModemFormat::Numeric ? ReadNumeric(reply, serving) : ReadOperatorText(reply, format, serving.names);
    if (!named) return E_FAIL;
    if (DWORD type = 0; reply.MatchComma())
        serving.type = reply.ReadDecimal(type) ? NetworkType{type} : NetworkType::Gsm;
    return reply.MatchCrLf() ? S_OK : E_FAIL;
}

void FollowServingNumeric(DWORD numeric) {
    const auto known =
        g_dwServingNumeric != 0 ? g_dwServingNumeric.load() : GetRegistryDWORD(Key::Driver, "OperatorNumeric");
    const bool changed = known.value_or(0) != numeric;
    g_dwServingNumeric = numeric;
    if (changed) SetRegistryDWORD(Key::Driver, "OperatorNumeric", numeric);
    FollowNetworkWithTimeZone(changed, !known);
}

void KeepNetworkType(NetworkType type) {
    g_nCurrentNetworkType = type;
    SetPhoneInfo(PhoneInfo::NetworkType, IsThirdGeneration(type));
}

void AnnounceTechnology(NetworkType type) {
    const bool attached = IsRegistered(g_dwGPRSRegStatus);
    const bool hideEdge = type == NetworkType::Edge && g_switches.EnableEDGEIconFix && !attached;
    const Technology technology = Describe(hideEdge ? NetworkType::Gsm : type);

    g_dwSysIcon = technology.system;
    BroadcastNotification(Notify::AccessTechnology, type);
    BroadcastNotification(Notify::SystemCapability, technology.capability);
    BroadcastNotification(Notify::SystemType, technology.system);

    const bool losesIcon = !attached && IsOneOf(technology.system, SystemType::Gsm, SystemType::Gprs);
    if (losesIcon && GetRegistryBOOL(Key::Driver, "GIMSIIconWorkAround") &&
        !StartThread("COPS_REGCHNG_Thread", COPS_REGCHNG_Thread)) {
        DebugPrint("ParseGetCurrentOperator: CreateThread COPS_REGCHNG_Thread failed.");
    }
    ShowNetworkIcon(technology.icon);
}

void NameOperator(Names& names, NetworkType type) {
    if (g_eons.IsReady()) {
        GetLongOperatorNameEx(names, g_dwCurrentLAC);
    } else {
        SetLongName(names, "");  // no name is better than one that the SIM will overrule
    }
    AddTechnologyToName(names, type);
    MarkPreRoamingNetwork(names);
}

HRESULT ParseGetCurrentOperator(Cursor reply, Blob& result) {
    ServingOperator serving;
    if (const HRESULT error = ReadServingOperator(reply, serving); Failed(error)) return error;
    const NetworkType type = serving.type.value_or(NetworkType::Gsm);

    if (serving.numeric) FollowServingNumeric(*serving.numeric);
    if (serving.type) {
        KeepNetworkType(type);
        serving.names.params |= Describe(type).namesBit;
    }
    AnnounceTechnology(type);
    if (serving.numeric) UpdateContextAllowance(type, *serving.numeric);
    NameOperator(serving.names, type);
    result = Blob::Of(serving.names);
    return S_OK;
}

CommandSpec OperatorQuery(DWORD format) {
    return {.text = Format("AT+COPS=3,%u;+COPS?\r", format),
            .api = Api::GetCurrentOperator,
            .parser = ParseGetCurrentOperator};
}

}  // namespace

HRESULT RILDrv_GetCurrentOperator(CRilInstanceHandle& instance, OperatorFormat format) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto modemFormat = ToModem(kOperatorFormats, format);
    return modemFormat ? QueueCmd(instance, OperatorQuery(*modemFormat)) : E_INVALIDARG;
}

void QueueOperatorQuery() {
    CommandSpec query = OperatorQuery(ModemFormat::Numeric);
    query.timeout = g_dwTimeoutCmdInit;
    query.resendCount = 2;
    QueueCmdIgnoreRsp(std::move(query));
}

// +PSRABHS: <in use>
bool ParseHighSpeedBearer(CResponse& report, Cursor& line) {
    DWORD inUse = 0;
    if (!line.ReadDecimal(inUse)) return false;
    line.SkipToLineEnd();
    const NetworkType type = inUse ? NetworkType::Hsdpa : NetworkType::Umts;
    g_nCurrentNetworkType = type;
    BroadcastNotification(Notify::SystemType, Describe(type).system);
    report.suppressed = true;
    return true;
}

}  // namespace vantor
