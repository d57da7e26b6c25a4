#include "services/equipment/serving_cell.h"

#include "core/handler.h"
#include "radio/registration.h"
#include "services/network/serving_network.h"
#include "vantor/equipment.h"

namespace vantor {
namespace {

HRESULT ParseGetCellTowerInfo(Cursor /*reply*/, Blob& result) {
    using Record = CellTowerRecord;
    if (!IsRegistered(g_dwRegStatus)) return E_FAIL;
    const NetworkCode code = SplitNumeric(g_dwServingNumeric);
    result =
        Blob::Of(Record{.params = Record::kCountryCode | Record::kNetworkCode | Record::kLocationArea | Record::kCellId,
                        .countryCode = code.country,
                        .networkCode = code.network,
                        .locationArea = g_dwLastLAC,
                        .cellId = g_dwLastCellId});
    return S_OK;
}

SystemType CurrentSystemType() {
    if (!IsRegistered(g_dwRegStatus)) return SystemType::None;
    switch (g_nCurrentNetworkType) {
        case NetworkType::Gsm:
        case NetworkType::GsmCompact: return IsRegistered(g_dwGPRSRegStatus) ? SystemType::Gprs : SystemType::Gsm;
        case NetworkType::Gprs: return SystemType::Gprs;
        case NetworkType::Edge:
        case NetworkType::EdgeAttached: return SystemType::Edge;
        case NetworkType::Umts: return SystemType::Umts;
        case NetworkType::Hsdpa: return SystemType::Hsdpa;
    }
    return SystemType::None;
}

HRESULT ParseGetCurrentSystemType(Cursor /*reply*/, Blob& result) {
    result = Blob::Of(CurrentSystemType());
    return S_OK;
}

}  // namespace

HRESULT RILDrv_GetCellTowerInfo(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(
        instance,
        {.text = "AT\r", .api = Api::GetCellTowerInfo, .options = CmdOpt::NotSent, .parser = ParseGetCellTowerInfo});
}

HRESULT RILDrv_GetCurrentSystemType(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = "AT\r", .api = Api::GetCurrentSystemType, .parser = ParseGetCurrentSystemType});
}

}  // namespace vantor
