// The <mode> with which most supplementary services are switched, and the <status> with which they answer.
#pragma once

#include "core/util/value_map.h"
#include "vantor/supplementary.h"

namespace vantor {

inline constexpr Mapping<DWORD, ServiceStatus> kServiceModes[] = {{0, ServiceStatus::Disabled},
                                                                  {1, ServiceStatus::Enabled}};

constexpr std::optional<DWORD> ModeOfStatus(ServiceStatus status) {
    return ToModem(kServiceModes, status);
}

constexpr ServiceStatus StatusOfMode(DWORD mode) {
    return ToClient(kServiceModes, mode).value_or(ServiceStatus::Unknown);
}

}  // namespace vantor
