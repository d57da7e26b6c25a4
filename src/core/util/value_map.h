// Tables between the values of AT commands and those of the client interface. One table serves both directions:
//
//     constexpr Mapping<DWORD, LineStatus> kLineStatuses[] = {{0, LineStatus::Ready}, {1, LineStatus::Unavailable}};
#pragma once

#include "core/util/basics.h"

namespace vantor {

template <class ModemValue, class ClientValue>
struct Mapping {
    ModemValue modem;
    ClientValue client;
};

template <class ModemValue, class ClientValue, std::size_t N>
constexpr std::optional<ClientValue> ToClient(const Mapping<ModemValue, ClientValue> (&table)[N],
                                              std::type_identity_t<ModemValue> value) {
    for (const auto& row : table) {
        if (row.modem == value) return row.client;
    }
    return std::nullopt;
}

template <class ModemValue, class ClientValue, std::size_t N>
constexpr std::optional<ModemValue> ToModem(const Mapping<ModemValue, ClientValue> (&table)[N],
                                            std::type_identity_t<ClientValue> value) {
    for (const auto& row : table) {
        if (row.client == value) return row.modem;
    }
    return std::nullopt;
}

using ValueFlagRow = Mapping<DWORD, DWORD>;
using StringFlagRow = Mapping<std::string_view, DWORD>;

}  // namespace vantor
