// What the modem says about registration: its reports, and its replies to the queries.
#pragma once

#include "radio/reports.h"

namespace vantor {

// For "+CREG: " with Notify::RegistrationStatus and for "+CGREG: " with Notify::GprsRegistrationStatus.
bool ParseRegistrationStatus(CResponse& report, Cursor& line, Notify code);

HRESULT RILDrv_GetRegistrationStatus(CRilInstanceHandle& instance);

// For the driver's own "AT+CREG?": when it polls, and when the device has woken up.
HRESULT ParsePolledRegStatus(Cursor reply, Blob& result);
HRESULT ParseLocationAfterResume(Cursor reply, Blob& result);

}  // namespace vantor
