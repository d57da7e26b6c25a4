// Why the network has turned the phone away, and what the user and the clients are told about it.
#pragma once

#include "core/rules.h"
#include "radio/reports.h"

namespace vantor {

bool ParseZYTError(CResponse& report, Cursor& line);

// A send rule. After one network's reject the modem goes on naming it as the current operator.
FakeReply DenyOperatorAfterReject(const CCommand& command);

// Turns the one "no network service" that follows an implicit detach into OK.
void ExcuseImplicitDetach(CResponse& response);

}  // namespace vantor
