#include "core/event_log.h"

#include "core/command_kind.h"
#include "core/util/codecs.h"
#include "core/util/strings.h"
#include "platform/event_report.h"
#include "platform/journal.h"

namespace vantor {
namespace {

constexpr std::string_view kProviderGuid = "{85E0B100-04FA-11D1-B7DA-00A0C90348D6}";
constexpr int kChannelOption = -5;

std::atomic<bool> g_isOpen = false;

platform::EventReport& Channel() {
    static platform::EventReport channel(kProviderGuid);
    return channel;
}

bool MayBeSecret(std::string_view line, LineState state) {
    constexpr std::size_t kShortestIdentity = 14;
    constexpr std::size_t kLongestIdentity = 15;
    const std::size_t digitsAtEnd = line.size() - (line.find_last_not_of(kDecimalDigits) + 1);
    const bool standsAlone = digitsAtEnd == line.size() && digitsAtEnd <= kLongestIdentity;
    if (digitsAtEnd >= kShortestIdentity && (standsAlone || state == LineState::OutOfStep)) return true;
    // An echoed command line, read from where the modem would read it.
    const std::size_t command = FindCommandPrefix(line);
    return state == LineState::OutOfStep && command != std::string_view::npos &&
           (Contains(line.substr(command), "=") || ClassifyCommand(line).carriesCode);
}

}  // namespace

void OpenEventReport() {
    if (!g_isOpen.exchange(true)) Channel().SetOption(kChannelOption);
}

void CloseEventReport() {
    g_isOpen = false;
}

bool IsEventReportRead() {
    return g_isOpen && platform::journal::HasReader();
}

void ReportEvent(EventClass eventClass, EventCode code, DWORD value) {
    if (IsEventReportRead()) Channel().Write(Raw(eventClass), Raw(code), std::to_string(static_cast<LONG>(value)));
}

void ReportEvent(EventClass eventClass, EventCode code, std::string_view text) {
    if (IsEventReportRead()) Channel().Write(Raw(eventClass), Raw(code), MakePrintableForLog(text));
}

std::string HideLateSecrets(std::string_view received, LineState state) {
    std::string shown;
    while (!received.empty()) {
        const std::string_view line = received.substr(0, received.find_first_of("\r\n"));
        shown += MayBeSecret(line, state) ? "<Suppressed>" : line;
        shown += received.substr(line.size(), 1);
        received.remove_prefix(std::min(received.size(), line.size() + 1));
    }
    return shown;
}

}  // namespace vantor
