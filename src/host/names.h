// The names of the interface's codes, as its headers give them; the number for a code that has none.
#pragma once

#include <optional>
#include <string>

#include "vantor/notifications.h"
#include "vantor/requests.h"

namespace vantor::host {

std::string NameOf(Ioctl code);
std::string NameOf(Notify code);
std::string NameOfError(HRESULT error);

std::optional<Ioctl> IoctlNamed(std::string_view name);

}  // namespace vantor::host
