// A date and a time of day, as messages, the network's time and cell information carry them.
#pragma once

#include "vantor/types.h"

namespace vantor {

// The record that holds it says in which zone. A duration uses the fields from `day` to `second`.
struct CalendarTime {
    WORD year = 0;
    WORD month = 0;
    WORD dayOfWeek = 0;
    WORD day = 0;
    WORD hour = 0;
    WORD minute = 0;
    WORD second = 0;
    WORD millisecond = 0;

    bool operator==(const CalendarTime&) const = default;
};
static_assert(sizeof(CalendarTime) == 16);

}  // namespace vantor
