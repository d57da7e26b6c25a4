#pragma once

#include "core/util/count_latch.h"

namespace vantor {

// The only reader of the modem port.
void ResponseThreadProc(CCountLatch& started);

}  // namespace vantor
