// Follows the device's power state, so that the modem does not wake it for reports that nobody is looking at.
#pragma once

namespace vantor {

void StartPowerThread();

// The modem has accepted the radio-on. The power thread brings the reports back if the screen is on.
void NoteRadioOn();
// The commands that set the modem's reports up are queued again: its start-up after a restart, or the network set-up
// after card-reader mode. The power thread turns the reports down if the screen is off.
void NoteReportsSetUpAgain();

}  // namespace vantor
