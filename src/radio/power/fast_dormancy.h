// Fast dormancy: the modem gives up its radio connection as soon as no data flows. It is on while nobody is looking.
#pragma once

namespace vantor {

void StartFastDormancy();
void StopFastDormancy();

// It is suspended while mail is being synchronised.
void WatchSynchronisation();

}  // namespace vantor
