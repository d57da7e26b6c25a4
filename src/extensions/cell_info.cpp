#include "extensions/cell_info.h"

#include <bit>

#include "extensions/sub_code.h"
#include "radio/registration.h"
#include "services/equipment/signal.h"
#include "services/network/serving_network.h"

namespace vantor {
namespace {

constexpr Mapping<NetworkType, RadioType> kRadioTypes[] = {
    {NetworkType::Gsm, RadioType::Gsm},   {NetworkType::GsmCompact, RadioType::Gsm},
    {NetworkType::Umts, RadioType::Umts}, {NetworkType::Hsdpa, RadioType::Umts},
    {NetworkType::Edge, RadioType::Edge}, {NetworkType::EdgeAttached, RadioType::Edge},
    {NetworkType::Gprs, RadioType::Gprs},
};

RadioType RadioTypeOf(NetworkType type) {
    return ToClient(kRadioTypes, type).value_or(RadioType::Other);
}

enum class IdForm { QuotedHex, Decimal };

struct Cell {
    // A 2G cell is named by its location area and its id in one number.
    [[nodiscard]] WORD LocationArea() const { return static_cast<WORD>(id >> 16); }
    [[nodiscard]] WORD CellId() const { return static_cast<WORD>(id); }

    DWORD id = 0;
    DWORD level = 0;
};

// All four lines read <id>,<level>,<count> and then ,<id>,<level> for each neighbour.
struct CellList {
    Cell serving;
    std::vector<Cell> neighbours;
};

// The log gives these by number.
enum class Fault { None, Head, Separator, Entry };

bool ReadCell(Cursor& line, IdForm form, Cell& cell) {
    const bool named = form == IdForm::QuotedHex ? line.ParseQuotedHexField(cell.id) : line.ReadDecimal(cell.id);
    return named && line.MatchComma() && line.ReadDecimal(cell.level);
}

Fault ReadCellList(Cursor& line, IdForm servingForm, IdForm neighbourForm, DWORD limit, CellList& list) {
    DWORD count = 0;
    if (!ReadCell(line, servingForm, list.serving) || !line.MatchComma() || !line.ReadDecimal(count)) {
        return Fault::Head;
    }
    while (list.neighbours.size() < std::min(count, limit)) {
        if (!line.MatchComma()) return Fault::Separator;
        if (!ReadCell(line, neighbourForm, list.neighbours.emplace_back())) return Fault::Entry;
    }
    return Fault::None;
}

std::optional<CellList> ReadCellReply(Cursor reply, std::string_view prefix, IdForm neighbourForm,
                                      std::string_view parser) {
    CellList list;
    const Fault fault = reply.MatchLineStart(prefix)
                            ? ReadCellList(reply, IdForm::QuotedHex, neighbourForm, CellInfoRecord::kMaxNeighbors, list)
                            : Fault::Head;
    if (fault == Fault::None) return list;
    DebugPrint("%s() - Error%s", parser, fault == Fault::Head ? "" : Format(" - %d", fault));
    return std::nullopt;
}

bool DropCellReport(CResponse& report, Cursor& line, IdForm form, std::string_view parser) {
    CellList list;
    const Fault fault = ReadCellList(line, form, form, UINT32_MAX, list);
    if (fault != Fault::None) DebugPrint("%s() - Error - %d", parser, fault);
    report.SkipLines(1, line);
    return true;
}

void DumpCellInfo(const CellInfoRecord& info) {
    DebugPrint("DumpCellInfo: last_seen: %d:%d:%d.", info.last_seen.hour, info.last_seen.minute, info.last_seen.second);
    DebugPrint("DumpCellInfo: rssi: %d", info.rssi);
    DebugPrint("DumpCellInfo: carrier_name: %S", std::string_view(info.carrier_name));
    DebugPrint("DumpCellInfo: radio_type: %d", info.radio_type);
    DebugPrint("DumpCellInfo: cell_id: %X", info.cell_id);
    DebugPrint("DumpCellInfo: mobile_country_code: %d", info.mobile_country_code);
    DebugPrint("DumpCellInfo: mobile_network_code: %d", info.mobile_network_code);
    DebugPrint("DumpCellInfo: location_area_code: %X", info.location_area_code);
    DebugPrint("DumpCellInfo: pn_code: %X", info.pn_code);
    DebugPrint("DumpCellInfo: number_of_neighbor_cell: %d", info.number_of_neighbor_cell);
    DebugPrint("DumpCellInfo: ucid: %X", info.ucid);
    DebugPrint("DumpCellInfo: rscp: %d", info.rscp);
    for (DWORD i = 0; i < info.number_of_neighbor_cell; ++i) {
        DebugPrint("DumpCellInfo: neighbor_cell_id[%d]: %X", i, info.neighbor_cell_id[i]);
        DebugPrint("DumpCellInfo: neighbor_cell_lac[%d]: %X", i, info.neighbor_cell_lac[i]);
        DebugPrint("DumpCellInfo: neighbor_cell_rssi[%d]: %X", i, info.neighbor_cell_rssi[i]);
        DebugPrint("DumpCellInfo: neighbor_cell_psc[%d]: %X", i, info.neighbor_cell_psc[i]);
        DebugPrint("DumpCellInfo: neighbor_cell_rscp[%d]: %d", i, info.neighbor_cell_rscp[i]);
    }
    DebugPrint("DumpCellInfo: system_id: %X", info.system_id);
    DebugPrint("DumpCellInfo: network_id: %X", info.network_id);
    DebugPrint("DumpCellInfo: base_station_id: %X", info.base_station_id);
    DebugPrint("DumpCellInfo: latitude: %d", info.latitude);
    DebugPrint("DumpCellInfo: longitude: %d", info.longitude);
    DebugPrint("DumpCellInfo: associated: %d", info.associated);
}

// Adds what no reply tells, and logs the record.
Blob FinishCellInfo(CellInfoRecord info) {
    const NetworkCode code = SplitNumeric(g_dwServingNumeric);
    info.last_seen = std::bit_cast<CalendarTime>(platform::LocalTime());
    info.radio_type = RadioTypeOf(g_nCurrentNetworkType);
    info.mobile_country_code = static_cast<WORD>(code.country);
    info.mobile_network_code = static_cast<WORD>(code.network);
    DumpCellInfo(info);
    return Blob::Of(info);
}

HRESULT ParseQ2GNCell(Cursor reply, Blob& result) {
    const auto cells = ReadCellReply(reply, "+Q2GNCELL: ", IdForm::QuotedHex, "ParseQ2GNCell");
    if (!cells) return E_FAIL;

    CellInfoRecord info{.rssi = static_cast<std::int8_t>(cells->serving.level),
                        .cell_id = cells->serving.CellId(),
                        .location_area_code = cells->serving.LocationArea()};
    for (const Cell& cell : cells->neighbours) {
        const DWORD i = info.number_of_neighbor_cell++;
        info.neighbor_cell_id[i] = cell.CellId();
        info.neighbor_cell_lac[i] = cell.LocationArea();
        info.neighbor_cell_rssi[i] = static_cast<WORD>(cell.level);
    }
    result = FinishCellInfo(info);
    return S_OK;
}

HRESULT ParseQ3GNCell(Cursor reply, Blob& result) {
    const auto cells = ReadCellReply(reply, "+Q3GNCELL: ", IdForm::Decimal, "ParseQ3GNCell");
    if (!cells) return E_FAIL;

    CellInfoRecord info{.rssi = static_cast<std::int8_t>(g_dwLastRssi),
                        .location_area_code = static_cast<WORD>(g_dwCurrentLAC),
                        .ucid = cells->serving.id,
                        .rscp = cells->serving.level};
    for (const Cell& cell : cells->neighbours) {
        const DWORD i = info.number_of_neighbor_cell++;
        info.neighbor_cell_psc[i] = static_cast<WORD>(cell.id);
        info.neighbor_cell_rscp[i] = cell.level;
    }
    result = FinishCellInfo(info);
    return S_OK;
}

}  // namespace

HRESULT GetCellInfo(CRilInstanceHandle& instance) {
    const NetworkType network = g_nCurrentNetworkType;
    DebugPrint("DevSpecific: RIL_DEVSPECIFICPARAM_GET_BS_INFO: g_nCurrentNetworkType: %d", network);
    const RadioType radio = RadioTypeOf(network);
    if (radio == RadioType::Other) {
        DebugPrint("DevSpecific: RIL_DEVSPECIFICPARAM_GET_BS_INFO: network type not support");
        return E_NOTIMPL;
    }

    const bool is3G = radio == RadioType::Umts;
    const HRESULT requestId = is3G ? QueueSubCode(instance, "AT+Q3GNCELL\r", ParseQ3GNCell)
                                   : QueueSubCode(instance, "AT+Q2GNCELL\r", ParseQ2GNCell);
    if (Failed(requestId)) return is3G ? E_NOTIMPL : E_FAIL;
    DebugPrint("DevSpecific: RIL_DEVSPECIFICPARAM_GET_BS_INFO: Send %s", is3G ? "AT+Q3GNCELL" : "AT+Q2GNCELL - 2");
    return requestId;
}

bool Parse2GNCellNotification(CResponse& report, Cursor& line) {
    return DropCellReport(report, line, IdForm::QuotedHex, "Parse2GNCellNotification");
}

bool Parse3GNCellNotification(CResponse& report, Cursor& line) {
    return DropCellReport(report, line, IdForm::Decimal, "Parse3GNCellNotification");
}

}  // namespace vantor
