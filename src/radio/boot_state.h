// What other programs find in the registry when the driver has just been loaded. In the order of start-up.
#pragma once

namespace vantor {

void ResetPhoneState();
void ResetCallStatistics();
// A cold boot also starts the program that asks for the time zone.
void NoteKindOfBoot();
void ApplyAfterRebootSettings();
// Lets the name on the SIM stand for the voice mailbox.
void ReleaseVoiceMailName();
void PrepareSettingsReload();
void ResetServiceState();

}  // namespace vantor
