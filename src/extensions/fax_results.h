// What the modem tells of a fax session, and its answers to the fax queries.
#pragma once

#include "core/response.h"

namespace vantor {

// The three kinds of station id differ only in their notification, and so do the two kinds of session parameters.
bool ParseFaxStationId(CResponse& report, Cursor& line, Notify code);
bool ParseFaxSessionParams(CResponse& report, Cursor& line, Notify code);
bool ParseFaxPageStatus(CResponse& report, Cursor& line);
bool ParseFaxPostPage(CResponse& report, Cursor& line);
bool ParseFaxHangup(CResponse& report, Cursor& line);

HRESULT ParseFclassReply(Cursor reply, Blob& result);
HRESULT ParseFccReply(Cursor reply, Blob& result);

}  // namespace vantor
