// The values of the data commands, which the requests and the capabilities share.
#pragma once

#include <array>

#include "core/util/value_map.h"
#include "vantor/circuit_data.h"
#include "vantor/packet_data.h"

namespace vantor {

// The values from 0 to `last`, each as a bit of its own from `firstBit` on.
template <DWORD last, DWORD firstBit = 0x1>
struct BitTable {
    constexpr BitTable() {
        for (DWORD value = 0; value <= last; ++value) rows[value] = {value, firstBit << value};
    }

    ValueFlagRow rows[last + 1]{};
};

template <DWORD last, DWORD firstBit = 0x1>
inline constexpr BitTable<last, firstBit> kBits{};

inline constexpr StringFlagRow kPdpTypes[] = {
    {"X25", Raw(PdpType::X25)}, {"IP", Raw(PdpType::Ip)}, {"OSPIH", Raw(PdpType::Ospih)}, {"PPP", Raw(PdpType::Ppp)}};

inline constexpr StringFlagRow kGprsClasses[] = {{"A", Raw(GprsClass::A)},
                                                 {"B", Raw(GprsClass::B)},
                                                 {"C", Raw(GprsClass::C)},
                                                 {"CG", Raw(GprsClass::PacketOnly)},
                                                 {"CC", Raw(GprsClass::CircuitOnly)}};

inline constexpr ValueFlagRow kMessageBearers[] = {{0, Raw(MessageBearer::Packet)},
                                                   {1, Raw(MessageBearer::Circuit)},
                                                   {2, Raw(MessageBearer::PacketPreferred)},
                                                   {3, Raw(MessageBearer::CircuitPreferred)}};

inline constexpr auto& kPrecedenceClasses = kBits<3>.rows;
inline constexpr auto& kDelayClasses = kBits<4>.rows;
inline constexpr auto& kReliabilityClasses = kBits<5>.rows;
inline constexpr auto& kPeakClasses = kBits<9>.rows;
inline constexpr auto kMeanClassTable = [] {
    constexpr DWORD kBestEffort = 31;
    BitTable<19> table;
    table.rows[19] = {kBestEffort, 1U << kBestEffort};
    return table;
}();
inline constexpr auto& kMeanClasses = kMeanClassTable.rows;

// The speeds of +CBST, in the order in which the client interface numbers them.
inline constexpr DWORD kBearerSpeeds[] = {0,  1,  65, 2,  3,  66,  34,  4,   5,   68,  36,  6,   70,  38,
                                          7,  12, 71, 39, 14, 75,  43,  15,  79,  47,  16,  80,  48,  81,
                                          49, 82, 50, 83, 51, 115, 116, 120, 121, 130, 131, 132, 133, 134};

inline constexpr auto& kCompressionDirections = kBits<3>.rows;
inline constexpr auto& kCompressionNegotiations = kBits<1>.rows;
inline constexpr auto& kOriginatorRequests = kBits<4>.rows;
inline constexpr auto& kOriginatorFallbacks = kBits<4, 0x20>.rows;
inline constexpr ValueFlagRow kAnswererFallbacks[] = {{0, 0x1},  {1, 0x2},   {2, 0x20}, {3, 0x40},
                                                      {4, 0x80}, {5, 0x100}, {6, 0x200}};

inline constexpr ValueFlagRow kChannelCodings[] = {
    {0x1, ChannelCoding::Rate4800}, {0x4, ChannelCoding::Rate9600}, {0x8, ChannelCoding::Rate14400}};

// For the modem, no coding at all means any.
constexpr DWORD CodingsToClient(DWORD modemCodings) {
    DWORD codings = modemCodings == 0 ? ChannelCoding::All : 0;
    for (const auto& [modem, client] : kChannelCodings) codings |= modemCodings & modem ? client : 0;
    return codings;
}

}  // namespace vantor
