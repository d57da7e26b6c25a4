// The reports about a call that is under way: its progress, its services, its channels and its cost.
#pragma once

#include "radio/reports.h"

namespace vantor {

bool ParseCallProgressInformation(CResponse& report, Cursor& line);
bool ParseUnsolicitedSSInfo(CResponse& report, Cursor& line);
bool ParseIntermediateSSInfo(CResponse& report, Cursor& line);
bool ParseHSCSDReport(CResponse& report, Cursor& line);
bool ParseCallMeter(CResponse& report, Cursor& line);

}  // namespace vantor
