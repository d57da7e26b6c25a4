// Whether and where the phone is registered.
#pragma once

#include "core/util/basics.h"
#include "vantor/network.h"

namespace vantor {

extern std::atomic<RegStatus> g_dwRegStatus;
extern std::atomic<RegStatus> g_dwGPRSRegStatus;
extern std::atomic<DWORD> g_dwLastLAC;
extern std::atomic<DWORD> g_dwLastCellId;

// By the registry's "RegStatus", which is what the statistics of failed and dropped calls go by.
bool IsPublishedAsRegistered();

}  // namespace vantor
