// The vocabulary that all of the driver uses.
#pragma once

#include <atomic>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/sync.h"
#include "vantor/errors.h"
#include "vantor/types.h"

namespace vantor {

using namespace std::chrono_literals;

using platform::ElapsedSince;
using platform::Event;
using platform::Guarded;
using platform::kForever;
using platform::Milliseconds;
using platform::TickCount;

using Bytes = std::vector<BYTE>;
using ByteView = std::span<const BYTE>;

// The number behind an enumerator.
template <class Enum>
requires std::is_enum_v<Enum>
constexpr auto Raw(Enum value) {
    return static_cast<std::underlying_type_t<Enum>>(value);
}

constexpr bool IsOneOf(const auto& value, const auto&... candidates) {
    return ((value == candidates) || ...);
}

constexpr bool HasAll(DWORD mask, DWORD bits) {
    return (mask & bits) == bits;
}

constexpr bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace vantor
