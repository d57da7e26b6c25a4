// The reports that announce a call: its ring, its bearer, and who is at the other end.
#pragma once

#include "radio/reports.h"

namespace vantor {

enum class RemoteParty { Caller, ConnectedLine };

bool ParseExtRing(CResponse& report, Cursor& line);
bool ParseServiceReport(CResponse& report, Cursor& line);
bool ParseRemotePartyInfo(CResponse& report, Cursor& line, RemoteParty party);
bool ParseCallWaitingInfo(CResponse& report, Cursor& line);

// The last ring was that of a video call, whose sound does not go through the wave driver's mute.
extern std::atomic<bool> g_fVideoRingSeen;

}  // namespace vantor
