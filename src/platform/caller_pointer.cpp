/*
 * Keeps a table from 32-bit tokens to ranges of a client's memory. Constructing a CallerPointer
 * enters its range and destroying it takes the range out again. Both readers look a token up and
 * copy under the table's lock, so a range cannot be withdrawn in the middle of a copy. The table
 * holds views, so the memory itself must outlive its CallerPointer.
 */
#include "platform/caller_pointer.h"

#include <map>
#include <string_view>

#include "platform/model.h"

namespace platform {
namespace {

struct LentMemory {
    [[nodiscard]] std::optional<std::string_view> Find(std::uint32_t token) const {
        const auto range = ranges.find(token);
        return range == ranges.end() ? std::nullopt : std::optional{range->second};
    }

    std::map<std::uint32_t, std::string_view> ranges;
    std::uint32_t lastToken = 0x10000;  // a small number in a pointer's place is a mistake, and should not hit a range
};

ModelState<LentMemory> g_lent;

// The counter goes up before use, so the first token is 0x10001. Past 0xFFFFFFFF it wraps,
// skipping 0 and any token still lent.
std::uint32_t Lend(std::span<const std::byte> bytes) {
    const std::string_view range(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto lent = g_lent.Lock();
    while (++lent->lastToken == 0 || !lent->ranges.emplace(lent->lastToken, range).second) continue;
    return lent->lastToken;
}

}  // namespace

CallerPointer::CallerPointer(std::span<const std::byte> bytes) : m_token(Lend(bytes)) {}

CallerPointer::~CallerPointer() {
    g_lent.Lock()->ranges.erase(m_token);
}

std::optional<std::vector<std::uint8_t>> ReadCallerBytes(std::uint32_t token, std::size_t count) {
    const auto lent = g_lent.Lock();
    const auto range = lent->Find(token);
    if (!range || count > range->size()) return std::nullopt;
    const std::string_view bytes = range->substr(0, count);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The terminator must lie within the range: the bytes 'A', 'B', 0, 'C' give "AB", but 'A', 'B'
// alone give nothing.
std::optional<std::string> ReadCallerText(std::uint32_t token) {
    const auto lent = g_lent.Lock();
    const auto range = lent->Find(token);
    const std::size_t length = range ? range->find('\0') : std::string_view::npos;
    if (length == std::string_view::npos) return std::nullopt;
    return std::string(range->substr(0, length));
}

}  // namespace platform
