// From a network's code to the name that the phone shows for it.
#pragma once

#include "core/util/basics.h"
#include "vantor/operators.h"

namespace vantor {

// Holds a name for each network code, which wins over the built-in table.
inline constexpr std::string_view kOperatorNamesKey = R"(HKEY_LOCAL_MACHINE\Software\Microsoft\RIL\OperatorNames)";

// For the entries of a list: from the registry, else the built-in table, else the code itself.
void FillOperatorLongName(OperatorNamesRecord& names);

// For the registered network: the SIM's names come first, and the display rule may put in the service provider's.
void GetLongOperatorNameEx(OperatorNamesRecord& names, DWORD lac);

}  // namespace vantor
