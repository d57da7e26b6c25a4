// A USIM's phonebook files have no fixed ids: EF_PBR lists them (3GPP TS 31.102 clause 4.4.2.1). The modem's "+PHSM"
// reaches each by an index, which follows from the file's place in that list.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// Set for good once every record of EF_PBR has been parsed.
extern std::atomic<bool> g_fPBRRead;

// Waits for the file's description, unless `stop` is signalled first, and queues the reads of its records.
void ReadPBRAtStart(const platform::Waitable& stop);

std::optional<DWORD> FindPhsmFileIndex(DWORD fileId);

}  // namespace vantor
