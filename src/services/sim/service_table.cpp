#include "services/sim/service_table.h"

namespace vantor {

std::atomic<DWORD> SIMSupportFlag = 0;

}  // namespace vantor
