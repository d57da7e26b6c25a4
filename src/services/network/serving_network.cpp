#include "services/network/serving_network.h"
#include "core/util/fresh_start.h"

namespace vantor {

std::atomic<NetworkType> g_nCurrentNetworkType = NetworkType::Gsm;
std::atomic<SystemType> g_dwSysIcon = SystemType::None;
std::atomic<DWORD> g_dwServingNumeric = 0;
const StartsAfresh kFreshStart(g_nCurrentNetworkType, g_dwSysIcon, g_dwServingNumeric);

}  // namespace vantor
