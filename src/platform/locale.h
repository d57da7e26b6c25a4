// The language and region that the phone is set to.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

namespace platform {

enum class Locale : std::uint16_t { ChineseTaiwan = 1028, EnglishUnitedStates = 1033, ChineseMainland = 2052 };

Locale SystemLocale();

// The order of a dictionary: case counts only between texts that are otherwise the same, and then lower case leads.
std::weak_ordering Collate(std::string_view a, std::string_view b);

namespace model {
void SetSystemLocale(Locale locale);
}

}  // namespace platform
