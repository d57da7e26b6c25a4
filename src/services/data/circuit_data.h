// The settings of circuit-switched data calls.
#pragma once

#include "core/instance.h"
#include "vantor/circuit_data.h"

namespace vantor {

HRESULT RILDrv_GetHSCSDOptions(CRilInstanceHandle& instance);
HRESULT RILDrv_SetHSCSDOptions(CRilInstanceHandle& instance, const HscsdOptionsRecord& options);
HRESULT RILDrv_GetHSCSDCallSettings(CRilInstanceHandle& instance);
HRESULT RILDrv_GetDataCompression(CRilInstanceHandle& instance);
HRESULT RILDrv_SetDataCompression(CRilInstanceHandle& instance, const DataCompressionRecord& options);
HRESULT RILDrv_GetErrorCorrection(CRilInstanceHandle& instance);
HRESULT RILDrv_SetErrorCorrection(CRilInstanceHandle& instance, const ErrorCorrectionRecord& options);
HRESULT RILDrv_GetBearerServiceOptions(CRilInstanceHandle& instance);
HRESULT RILDrv_SetBearerServiceOptions(CRilInstanceHandle& instance, const BearerServiceRecord& options);
HRESULT RILDrv_GetRLPOptions(CRilInstanceHandle& instance);
HRESULT RILDrv_SetRLPOptions(CRilInstanceHandle& instance, const RlpOptionsRecord& options);

}  // namespace vantor
