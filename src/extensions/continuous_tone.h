// A touch tone that lasts as long as its key is held, and the service codes that can be keyed that way in a call.
#pragma once

#include "core/command.h"
#include "vantor/extensions.h"

namespace vantor {

HRESULT PlayContinuousTone(CRilInstanceHandle& instance, DWORD tone, ToneAction action);

}  // namespace vantor
