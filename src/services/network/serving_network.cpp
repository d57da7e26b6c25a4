#include "services/network/serving_network.h"

namespace vantor {

std::atomic<NetworkType> g_nCurrentNetworkType = NetworkType::Gsm;
std::atomic<SystemType> g_dwSysIcon = SystemType::None;
std::atomic<DWORD> g_dwServingNumeric = 0;

}  // namespace vantor
