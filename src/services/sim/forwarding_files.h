// The SIM's two records of "calls are being forwarded", EF_CFIS and the CPHS file, and the driver's copies of them.
// The platform knows one line only; the driver fits what it reads and writes to the two lines of the SIM.
#pragma once

#include <functional>

#include "core/util/basics.h"

namespace vantor {

// The read of line 1's record of EF_CFIS is followed by that of line 2's, if there is one.
void QueueLine2CfisRead();

// For the bytes that a read has given.
void LearnFromCff(ByteView file);
void LearnFromCfis(ByteView record);
void LearnFromLine2Cfis(ByteView record);

// The flag that a client writes is meant for the line of the last forwarding request. These put into the data what
// the SIM is to hold, and give what to do once the SIM has taken it: the copies and the state follow the SIM only.
// Data too short to hold the flag is left alone, and nothing is to be done.
[[nodiscard]] std::function<void()> MergeCffWrite(std::span<BYTE> file);
[[nodiscard]] std::function<void()> MergeCfisWrite(std::span<BYTE> record);

}  // namespace vantor
