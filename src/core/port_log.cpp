#include "core/port_log.h"

#include "core/driver.h"
#include "core/util/fresh_start.h"
#include "core/util/settings.h"

namespace vantor {
namespace {

constexpr std::string_view kLogKey = R"(HKEY_LOCAL_MACHINE\Software\ZYT\ATDbgLog)";
constexpr std::string_view kDriverVersion = "09042700";
constexpr std::size_t kMaxLineLength = 255;

}  // namespace

std::atomic<bool> g_bRILDbgLogEnable = false;
const StartsAfresh kFreshStart(g_bRILDbgLogEnable);

void DbgLogInit() {
    g_bRILDbgLogEnable = GetRegistryDWORD(kLogKey, "Enable") == 1U;
    PortLogPrintf("RIL Ver   : %s\r\n", kDriverVersion);
    PortLogPrintf("------------------------------------\r\n");
}

void WritePortLog(platform::PortControl control, std::string_view line) {
    Driver().port.IOControl(control, line.substr(0, kMaxLineLength));
}

}  // namespace vantor
