// The requests for the SIM's files (3GPP TS 27.007 clause 8.18).
#pragma once

#include "core/command.h"
#include "core/util/buffers.h"
#include "vantor/sim_files.h"

namespace vantor {

HRESULT RILDrv_SendRestrictedSimCmd(CRilInstanceHandle& instance, SimCommand command,
                                    const SimCommandParameters& parameters, InputView input);
HRESULT GetSimRecordStatus(CRilInstanceHandle& instance, DWORD fileId);

}  // namespace vantor
