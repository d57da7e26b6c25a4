// Pointers that a client passes inside a request. Such a field has 32 bits on every machine, so it holds a token
// that stands for a range of the client's memory; the driver can reach nothing but what a client has lent this way.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The client's side: the bytes can be reached through the token, which is never 0, for as long as this lives.
class CallerPointer {
public:
    explicit CallerPointer(std::span<const std::byte> bytes);
    ~CallerPointer();
    CallerPointer(const CallerPointer&) = delete;
    CallerPointer& operator=(const CallerPointer&) = delete;

    [[nodiscard]] std::uint32_t Token() const { return m_token; }

private:
    std::uint32_t m_token;
};

// The driver's side. Both give a copy; nothing for a token that is not in use, or if the read would pass its range.
std::optional<std::vector<std::uint8_t>> ReadCallerBytes(std::uint32_t token, std::size_t count);
std::optional<std::string> ReadCallerText(std::uint32_t token);

}  // namespace platform
