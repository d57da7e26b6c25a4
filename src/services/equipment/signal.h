// The strength of the signal, asked for and reported.
#pragma once

#include "radio/reports.h"
#include "vantor/equipment.h"

namespace vantor {

HRESULT RILDrv_GetSignalQuality(CRilInstanceHandle& instance);
HRESULT ParseGetSignalQuality(Cursor reply, Blob& result);

bool ParseSignalQualityReport(CResponse& report, Cursor& line);

// A routing rule: the phone's display forgets the signal whenever the registration changes.
void RepeatSignalAfterRegistration(const CResponse& report);

}  // namespace vantor
