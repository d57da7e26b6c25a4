/*
 * Formats event reports as journal lines.
 */
#include "platform/event_report.h"

#include <sstream>

#include "platform/journal.h"

namespace platform {

// Keeps only a view, so the caller's characters must outlive the report.
EventReport::EventReport(std::string_view providerGuid) : m_providerGuid(providerGuid) {}

void EventReport::SetOption(int option) {
    journal::Write(journal::Kind::Event, std::string(m_providerGuid) + " option " + std::to_string(option));
}

void EventReport::Write(std::uint32_t eventClass, std::uint32_t code, std::string_view data) const {
    if (!journal::HasReader()) return;
    std::ostringstream line;
    // The hexadecimal setting holds for both numbers: class 1 with code 13 gives "class 0x1 code
    // 0xD".
    line << std::hex << std::uppercase << "class 0x" << eventClass << " code 0x" << code;
    if (!data.empty()) line << ": " << data;
    journal::Write(journal::Kind::Event, line.str());
}

}  // namespace platform
