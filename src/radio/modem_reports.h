// The parsers of result codes and of the modem's small reports about itself.
#pragma once

#include "radio/reports.h"

namespace vantor {

bool ParseResultCode(CResponse& report, Cursor& line);
bool ParseEscapeResult(CResponse& report, Cursor& line);
bool ParseVerboseConnect(CResponse& report, Cursor& line);

bool IgnoreLine(CResponse& report, Cursor& line);
bool ParseModemDebugLine(CResponse& report, Cursor& line);
bool ParseDownloadMode(CResponse& report, Cursor& line);
bool ParseSimReadiness(CResponse& report, Cursor& line);

bool ParseRejectedNumber(CResponse& report, Cursor& line);
bool ParseIncomingCallId(CResponse& report, Cursor& line);
bool ParseHomeZone(CResponse& report, Cursor& line);
bool ParsePacketServiceLost(CResponse& report, Cursor& line);
bool ParsePCSCFInfo(CResponse& report, Cursor& line);
bool ParseVendorUssd(CResponse& report, Cursor& line);

// A reply rule: a modem that has restarted has lost its connections.
void EndCallsIfModemRestarted(const CResponse& reply);

}  // namespace vantor
