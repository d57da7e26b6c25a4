// The modem's engineering-mode reports, which the sub-codes 131 to 160 of Ioctl::DevSpecific ask for. The modem does
// not name their fields, so the records are described by layouts, which a tool can walk as the driver does.
//
// A record starts with a DWORD mask, in which a field's bit is set when the modem gave it a value. All else is 0.
#pragma once

#include <array>
#include <string_view>

#include "vantor/extensions.h"

namespace vantor::field_test {

enum class FieldType {
    None,
    Number,      // a DWORD
    Text,        // char[16]
    QuotedText,  // the same, but the modem puts it in double quotes
};

inline constexpr DWORD kTextSize = 16;
inline constexpr DWORD kNoBit = 32;  // in the two records that have no mask

struct Column {
    [[nodiscard]] constexpr DWORD Width() const { return type == FieldType::Number ? sizeof(DWORD) : kTextSize; }

    FieldType type = FieldType::None;
    DWORD offset = 0;
    DWORD bit = 0;
};

// Columns that the modem sends row by row, and that the record holds as one array each.
struct Section {
    DWORD rows = 0;
    std::array<Column, 6> columns{};
    DWORD bitStep = 0;  // from row to row; with 0, a column has one bit for all its rows
};

struct Layout {
    DWORD size = 0;
    std::array<Section, 7> sections{};
    DWORD optionalFields = 0;  // at the end of the line
};

constexpr Column Number(DWORD offset, DWORD bit) {
    return {FieldType::Number, offset, bit};
}

constexpr Column Text(DWORD offset, DWORD bit) {
    return {FieldType::Text, offset, bit};
}

constexpr Column Quoted(DWORD offset, DWORD bit) {
    return {FieldType::QuotedText, offset, bit};
}

// Fields of one type side by side, each with a bit of its own.
constexpr Section Run(DWORD count, Column first) {
    return {count, {first}, 1};
}

constexpr Section One(Column field) {
    return Run(1, field);
}

constexpr Section Rows(DWORD count, std::array<Column, 6> columns, DWORD bitStep = 0) {
    return {count, columns, bitStep};
}

// clang-format off
inline constexpr Layout kMode{4, {One(Number(0, kNoBit))}};
inline constexpr Layout kGsm{220, {One(Number(4, 0)), Run(3, Quoted(8, 1)), Run(6, Text(56, 4)), One(Number(152, 10)),
                                   Run(2, Quoted(156, 11)), Run(3, Number(188, 13)), One(Text(200, 16))}, 1};
inline constexpr Layout kGprs{84, {Run(14, Number(4, 0)), One(Text(60, 14)), Run(2, Number(76, 15))}, 2};
inline constexpr Layout kAmr{32, {Run(7, Number(4, 0))}, 1};
inline constexpr Layout k2GReselectionParameters{24, {Run(5, Number(4, 0))}};
inline constexpr Layout k2GReselectionStatus{188, {
    One(Number(4, 0)), One(Text(8, 1)), One(Number(24, 6)),
    Rows(4, {Number(28, 7), Number(44, 8), Text(60, 9), Text(124, 10)}, 4)}};
inline constexpr Layout k3GReselectionParameters{220, {
    One(Number(4, 0)), Run(5, Text(8, 1)), Run(8, Number(88, 6)), Run(6, Text(120, 14)), One(Number(216, 20))}};
inline constexpr Layout k3GReselectionStatus{408, {
    Run(2, Number(4, 0)), One(Text(12, 2)), Run(4, Number(28, 3)),
    Rows(4, {Number(44, 7), Number(60, 8), Text(76, 9), Text(140, 10), Text(204, 11), Text(268, 12)}),
    One(Number(332, 19)), Rows(2, {Number(336, 20), Text(344, 21), Text(376, 22)})}};
inline constexpr Layout kWcdma{92, {
    Run(3, Number(4, 0)), One(Text(16, 3)), Run(7, Number(32, 4)), Run(2, Text(60, 11))}, 2};
inline constexpr Layout kRrcSignalling{84, {Rows(10, {Number(4, 0), Number(44, 1)})}};
inline constexpr Layout kRandomAccess{48, {One(Text(4, 0)), Run(3, Number(20, 1)), One(Text(32, 4))}};
inline constexpr Layout kDedicatedChannel{116, {
    One(Text(4, 0)), Rows(5, {Number(20, 1), Number(44, 2), Number(68, 3), Number(92, 4)})}};
inline constexpr Layout kNeighbours{92, {Run(2, Number(4, 0)), Rows(20, {Number(12, 2)})}};
inline constexpr Layout kBlockErrors{108, {
    Run(2, Number(4, 0)), Rows(8, {Number(12, 2), Number(44, 3), Number(76, 4)})}};
inline constexpr Layout kDownlinkFormats{84, {Run(10, Number(4, 0)), Rows(5, {Number(44, 10), Number(64, 11)})}};
inline constexpr Layout kUplinkFormats{80, {
    One(Number(4, 0)),
    Rows(3, {Number(8, 1), Number(20, 2), Number(32, 3), Number(44, 4), Number(56, 5), Number(68, 6)})}};
inline constexpr Layout kLinkControl{56, {One(Number(4, 0)), Rows(4, {Number(8, 1), Number(24, 2), Number(40, 3)})}};
inline constexpr Layout kChannelQuality{44, {Rows(10, {Number(4, 0)})}};
inline constexpr Layout kGainControl{324, {Rows(10, {Text(4, 0), Text(164, 1)})}};
inline constexpr Layout kReselectionEvents{124, {Rows(10, {Number(4, 0), Number(44, 1), Number(84, 2)})}};
inline constexpr Layout kFormatCombination{48, {Run(3, Number(4, 0)), Run(2, Text(16, 3))}};
inline constexpr Layout kMoreFormatCombinations{52, {Run(3, Text(4, 0))}};
inline constexpr Layout kHsupa{8, {Rows(2, {Number(0, kNoBit)})}};
// clang-format on

struct Report {
    SubCode subCode;
    std::string_view name;  // as the modem calls it
    const Layout& layout;
    std::string_view logName;  // what the driver's log calls its parser, if not "Parse" and the name
};

inline constexpr Report kReports[] = {
    {SubCode{131}, "FTM", kMode},
    {SubCode{132}, "GSM", kGsm, "ParseGsmReport"},
    {SubCode{133}, "GPRS", kGprs, "ParseGprsReport"},
    {SubCode{134}, "AMR", kAmr, "ParseAmrReport"},
    {SubCode{135}, "2G_RESEL_PARA", k2GReselectionParameters, "Parse2GReselPara"},
    {SubCode{136}, "2G_RESEL_STATUS", k2GReselectionStatus, "Parse2GReselStatus"},
    {SubCode{137}, "3G_RESEL_PARA", k3GReselectionParameters, "Parse3GReselPara"},
    {SubCode{138}, "3G_RESEL_STATUS", k3GReselectionStatus, "Parse3GReselStatus"},
    {SubCode{139}, "WCDMA", kWcdma},
    {SubCode{140}, "L3_RRC_SIGNAL", kRrcSignalling},
    {SubCode{141}, "PRACH_RACH_INFO", kRandomAccess},
    {SubCode{142}, "3G_DCH_STATUS_A", kDedicatedChannel},
    {SubCode{143}, "3G_DCH_STATUS_M", kDedicatedChannel},
    {SubCode{144}, "3G_DCH_STATUS_D", kDedicatedChannel},
    {SubCode{145}, "3G_NEIGHBOR_ST", kNeighbours},
    {SubCode{146}, "3G_NEIGHBOR_ST_2", kNeighbours},
    {SubCode{147}, "3G_BLER_STATUS", kBlockErrors},
    {SubCode{148}, "3G_DL_TF_STATUS", kDownlinkFormats},
    {SubCode{149}, "3G_DL_TF_STATUS_2", kDownlinkFormats},
    {SubCode{150}, "3G_DL_TF_STATUS_3", kDownlinkFormats},
    {SubCode{151}, "3G_UL_TF_STATUS", kUplinkFormats},
    {SubCode{152}, "3G_DL_RLC_AM_ST", kLinkControl},
    {SubCode{153}, "3G_UL_RLC_AM_ST", kLinkControl},
    {SubCode{154}, "HSDPA_CQI_STATUS", kChannelQuality},
    {SubCode{155}, "3G_AGC_STATUS", kGainControl},
    {SubCode{156}, "3G_RESEL_EVENT", kReselectionEvents},
    {SubCode{157}, "3G_DL_TF_COMB_ST", kFormatCombination},
    {SubCode{158}, "3G_DL_TF_COMB_ST_2", kMoreFormatCombinations},
    {SubCode{159}, "3G_DL_TF_COMB_ST_3", kMoreFormatCombinations},
    {SubCode{160}, "HSUPA_STATUS", kHsupa, "ParseHSUPA Status"},
};

// Visits every field, as a Column, in the order of the modem's line.
constexpr void ForEachField(const Layout& layout, const auto& visit) {
    for (const Section& section : layout.sections) {
        for (DWORD row = 0; row < section.rows; ++row) {
            for (const Column& column : section.columns) {
                if (column.type == FieldType::None) break;
                visit(Column{column.type, column.offset + row * column.Width(), column.bit + row * section.bitStep});
            }
        }
    }
}

}  // namespace vantor::field_test
