#include "host/names.h"

#include "core/util/format.h"
#include "core/util/value_map.h"

namespace vantor::host {
namespace {

using NameRow = Mapping<DWORD, std::string_view>;

// The build makes these rows from the headers.
constexpr NameRow kRequests[] = {
#include "requests_names.inc"
};

constexpr NameRow kNotifications[] = {
#include "notifications_names.inc"
};

constexpr NameRow kErrors[] = {
#include "errors_names.inc"
#include "types_names.inc"
};

std::string Name(const auto& table, DWORD code) {
    const auto name = ToClient(table, code);
    return name ? std::string(*name) : Format("0x%08X", code);
}

}  // namespace

std::string NameOf(Ioctl code) {
    return Name(kRequests, Raw(code));
}

std::string NameOf(Notify code) {
    return Name(kNotifications, Raw(code));
}

std::string NameOfError(HRESULT error) {
    return Name(kErrors, error);
}

std::optional<Ioctl> IoctlNamed(std::string_view name) {
    const auto code = ToModem(kRequests, name);
    return code ? std::optional{Ioctl{*code}} : std::nullopt;
}

}  // namespace vantor::host
