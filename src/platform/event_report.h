// The event-report channel, through which drivers tell the phone's event log what they do.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Each event is a journal line of the form "class 0x1 code 0xD: data".
class EventReport {
public:
    explicit EventReport(std::string_view providerGuid);

    void SetOption(int option);
    void Write(std::uint32_t eventClass, std::uint32_t code, std::string_view data) const;

private:
    std::string_view m_providerGuid;
};

}  // namespace platform
