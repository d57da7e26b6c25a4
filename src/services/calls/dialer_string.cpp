#include "services/calls/dialer_string.h"

#include "core/util/settings.h"
#include "core/util/strings.h"

namespace vantor {
namespace {

constexpr std::string_view kValueName = "MMI_String_from_Dialer";
constexpr std::size_t kCapacity = 260;

}  // namespace

std::optional<std::string> ReadDialerMMIString() {
    const auto text = GetRegistryString(Key::Driver, kValueName, kCapacity);
    return text ? std::optional{WideToLatin1(*text)} : std::nullopt;
}

bool DeleteDialerMMIString() {
    return DeleteRegistryValue(Key::Driver, kValueName);
}

}  // namespace vantor
