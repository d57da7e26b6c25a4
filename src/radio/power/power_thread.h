// Follows the device's power state, so that the modem does not wake it for reports that nobody is looking at.
#pragma once

namespace vantor {

void StartPowerThread();

// The modem has accepted the radio-on. The power thread brings the reports back if the screen is on.
void NoteRadioOn();

}  // namespace vantor
