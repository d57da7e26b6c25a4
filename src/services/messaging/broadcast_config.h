// Which cell-broadcast messages the modem accepts ("+CSCB"): the two requests, and the lists in their commands.
#pragma once

#include "core/command.h"
#include "core/util/buffers.h"
#include "vantor/messaging.h"

namespace vantor {

HRESULT RILDrv_GetCellBroadcastMsgConfig(CRilInstanceHandle& instance);
HRESULT RILDrv_SetCellBroadcastMsgConfig(CRilInstanceHandle& instance, InputView input);

// "0,50-60". It ends before the first range that would make it longer than `maxLength`.
std::string MakeBroadcastMsgIDList(std::span<const Range> ranges, std::size_t maxLength = kNoLimit);

// "0,1"; empty for BroadcastLanguage::All and AllReported.
std::string MakeBroadcastLanguageList(DWORD languages);

// The bit of a language code of 3GPP TS 23.038 clause 5; 0 for a code that names no language.
DWORD BroadcastLanguageBit(DWORD code);

}  // namespace vantor
