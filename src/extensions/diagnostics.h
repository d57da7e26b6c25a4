// What the driver finds out about the modem for the benefit of its maker's tools.
#pragma once

#include "core/command.h"
#include "core/util/buffers.h"

namespace vantor {

// Asks for the modem's customisation values, and notes in the registry which differ from the driver's settings.
void CheckRadioCustomisation();

// For "AT@SLEEPCOUNT". The counters are only logged.
HRESULT ParseSleepCount(Cursor reply, Blob& result);

// Fills the PhoneInfoReadout in the caller's input.
HRESULT ReadPhoneInfo(CRilInstanceHandle& instance, InputView input);

// A send rule: tells the audio tool that the modem is about to be asked for its tables.
void AnnounceAudioTableDump(const CCommand& command);

}  // namespace vantor
