#pragma once

#include "core/util/count_latch.h"

namespace vantor {

// The only thread that sends commands: one at a time, in the order of the queue.
void CommandThreadProc(CCountLatch& started);

}  // namespace vantor
