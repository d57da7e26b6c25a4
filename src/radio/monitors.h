// The threads that watch what no report announces: other programs' events, the settings, and the time.
#pragma once

namespace vantor {

void StartMonitorThreads();

}  // namespace vantor
