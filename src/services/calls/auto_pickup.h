// Counting the rings of a call. The phone application answers by that count if the user has asked it to.
#pragma once

namespace vantor {

// For each ring of a voice or video call.
void CheckAutoPick();
void ResetRingCount();

// Auto pick-up is suspended while a call rings silently. These undo that: when the ringing is over, and at start-up.
void ResumeAutoPickUp();
void ResumeAutoPickUpAfterRestart();

}  // namespace vantor
