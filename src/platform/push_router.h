// The push router, which hands a WAP push to the application that its headers name. It is an optional library: the
// interface kPushRouterInterface of kPushRouterLibrary submits one push and gives an HRESULT.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

struct PushMessage {
    std::u16string_view headers;
    std::span<const std::uint8_t> body;
    std::u16string_view sender;
};

using SubmitPush = std::int32_t(const PushMessage& message);

inline constexpr std::string_view kPushRouterLibrary = "SPSL";
inline constexpr std::string_view kPushRouterInterface = "PushRouter";

}  // namespace platform
