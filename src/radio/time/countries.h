// What the driver knows about a country by its mobile country code: its dialling prefix and its time zones.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// A zone is named by the platform's index for it.
using ZoneIndex = LONG;

// The network's offset from UTC, as the last time report gave it.
struct NetworkZone {
    LONG standardQuarterHours = 0;
    DWORD daylightHours = 0;
};

struct Country {
    // All zones that it has, in the order in which the user is offered them.
    [[nodiscard]] std::vector<ZoneIndex> Zones() const;
    // The only one, or the one with the network's offset.
    [[nodiscard]] std::optional<ZoneIndex> ZoneFor(NetworkZone network) const;
    [[nodiscard]] bool HasSeveralZones() const;

    DWORD code;
    std::string_view prefix;
    ZoneIndex zone;
};

const Country* FindCountry(DWORD code);

// Publishes the dialling prefix of the subscriber's home country.
void CheckNationalCode(std::string_view subscriberIdentity);

}  // namespace vantor
