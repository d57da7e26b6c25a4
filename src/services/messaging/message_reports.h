// Messages that arrive: handed to the driver ("+CMT", "+CBM", "+CDS"), or stored and announced ("+CMTI" and its kin).
#pragma once

#include "radio/reports.h"

namespace vantor {

bool ParseNewMessage(CResponse& report, Cursor& line);
bool ParseNewMessageInSim(CResponse& report, Cursor& line);

bool ParseMessage(CResponse& report, Cursor& line, Notify code);
bool ParseMessageInSim(CResponse& report, Cursor& line, Notify code);

}  // namespace vantor
