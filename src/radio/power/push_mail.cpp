#include "radio/power/push_mail.h"

#include <bit>

#include "core/util/debug_log.h"
#include "core/util/settings.h"
#include "platform/configuration.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "services/data/context_state.h"

namespace vantor {
namespace {

constexpr LONG kAsItemsArrive = -1;
constexpr DWORD kBuiltInSyncMinutes = 15;

const char* const kQuery =
    "<wap-provisioningdoc>\n"
    "\t<characteristic type=\"Sync\">\n"
    "\t\t<characteristic type=\"Connection\">\n"
    "\t\t\t<parm-query name=\"Server\"/>\n"
    "\t\t</characteristic>\n"
    "\t\t<characteristic type=\"Settings\">\n"
    "\t\t\t<parm-query name=\"PeakFrequency\"/>\n"
    "\t\t\t<parm-query name=\"OffPeakFrequency\"/>\n"
    "\t\t</characteristic>\n"
    "\t</characteristic>\n"
    "</wap-provisioningdoc>";

struct Schedule {
    std::string_view parameter;
    std::string_view title;
    std::string_view logName;
    std::string_view changedMark;  // under Driver: the user's "as items arrive" is to be put back
};

constexpr Schedule kSchedules[] = {
    {"PeakFrequency", "Peak", "UnderPeakPushMail", "PeakSyncChanged"},
    {"OffPeakFrequency", "Non-Peak", "UnderNonPeakPushMail", "OffPeakSyncChanged"},
};

// The user's setting must come back even if the driver is reloaded or the phone restarts meanwhile, so the mark is
// kept on the device and not in memory.
void MarkChanged(const Schedule& schedule, bool changed) {
    if (changed) {
        SetRegistryDWORD(Key::Driver, schedule.changedMark, 1);
    } else {
        DeleteRegistryValue(Key::Driver, schedule.changedMark);
    }
    platform::registry::Flush();
}

bool IsChanged(const Schedule& schedule) {
    return GetRegistryBOOL(Key::Driver, schedule.changedMark);
}

bool ApplyProvisioningXml(const Schedule& schedule, LONG minutes) {
    constexpr std::string_view kChange =
        "<wap-provisioningdoc>\n"
        "\t<characteristic type=\"Sync\">\n"
        "\t\t<characteristic type=\"Settings\">\n"
        "\t\t\t<parm name=\"%s\" value=\"%d\"/>\n"
        "\t\t</characteristic>\n"
        "\t</characteristic>\n"
        "</wap-provisioningdoc>";
    const FormatArgument arguments[] = {schedule.parameter, static_cast<DWORD>(minutes)};
    return platform::ProcessProvisioningDocument(FormatList(kChange, arguments)).has_value();
}

void SlowDownPushMail() {
    const auto answer = platform::ProcessProvisioningDocument(kQuery);
    if (!answer || Contains(*answer, R"(<parm name="Server" value=""/)")) return;
    for (const Schedule& schedule : kSchedules) {
        if (!Contains(*answer, Format("\"%s\" value=\"%d", schedule.parameter, kAsItemsArrive))) continue;
        DebugPrint("DisableRilNotification: %s Push Mail is running=> %s.", schedule.title, *answer);
        const auto minutes = static_cast<LONG>(GetRegistryDWORD(Key::Driver, "SyncTime").value_or(kBuiltInSyncMinutes));
        MarkChanged(schedule, true);
        if (ApplyProvisioningXml(schedule, minutes)) DebugPrint("[DePDP].modify %s: %d.", schedule.logName, minutes);
    }
}

void Execuate_Trellisbook_DisconnectAllGPRS() {
    const auto library = platform::Library::Load("TrellisbookDll.dll");
    if (!library) return DebugPrint("[DePDP].LoadLibrary(TrellisbookDll.dll) fail");
    const auto disconnect = library->Find<LONG()>("Trellisbook_DisconnectAllGPRS");
    if (!disconnect) return DebugPrint("[DePDP].GetProcAddress(Trellisbook_DisconnectAllGPRS) fail");
    const LONG result = disconnect();
    DebugPrint("[DePDP].Trellisbook_DisconnectAllGPRS : %d ", result);
}

void Execute_ActiveSyncStart() {
    const auto library = platform::Library::Load("aygshell.dll");
    const auto start = library ? library->Find<DWORD()>("ActiveSyncStart") : nullptr;
    if (!start) return;
    const DWORD result = start();
    DebugPrint("Execute_ActiveSyncStart, (loaddll) ActiveSyncStart = %u.", result);
}

int CountActivePDPContexts() {
    constexpr DWORD kFirstThree = 0x7;
    return std::popcount(g_dwActivePDPMask & kFirstThree);
}

void CloseAllDataConnectionIfNecessary() {
    if (CountActivePDPContexts() == 0) return DebugPrint("[DePDP],(no PDP) Do nothing");
    DebugPrint("[DePDP].backup DirectPush's setting then close DataConnection. ");
    Execuate_Trellisbook_DisconnectAllGPRS();
}

}  // namespace

void PausePushMailAndDisconnect() {
    if (g_dwActivePDPMask != 0) SlowDownPushMail();
    CloseAllDataConnectionIfNecessary();
}

void ResumePushMail() {
    bool resumed = false;
    for (const Schedule& schedule : kSchedules) {
        if (!IsChanged(schedule)) continue;
        resumed = true;
        if (!ApplyProvisioningXml(schedule, kAsItemsArrive)) continue;  // still to be put back
        DebugPrint("[DePDP].restore %s: -1.", schedule.logName);
        MarkChanged(schedule, false);
    }
    if (resumed) Execute_ActiveSyncStart();
}

}  // namespace vantor
