// Follows the device's power state, so that the modem does not wake it for reports that nobody is looking at.
#pragma once

namespace vantor {

void StartPowerThread();

}  // namespace vantor
