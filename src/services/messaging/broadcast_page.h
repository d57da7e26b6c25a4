// A page of cell broadcast (3GPP TS 23.041 clause 9.4.1.2).
#pragma once

#include "core/util/basics.h"
#include "vantor/messaging.h"

namespace vantor {

// Nothing when the page is shorter than its header and the language that its coding announces.
std::optional<MessageRecord> ParseCellBroadcastPDU(std::string_view hex);

// The page read as the default alphabet, with a blank for every character that the home screen cannot show.
HomeScreenTextRecord HomeScreenTextOf(const BroadcastFields& page);

}  // namespace vantor
