/*
 * Holds the phone's locale and compares texts in dictionary order, a comparison that does not
 * depend on that locale.
 */
#include "platform/locale.h"

#include <algorithm>

#include "platform/model.h"

namespace platform {
namespace {

struct Settings {
    Locale locale = Locale::EnglishUnitedStates;
};

ModelState<Settings> g_settings;

// Folds only A to Z; other bytes compare by their unsigned value.
unsigned char WithoutCase(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

}  // namespace

Locale SystemLocale() {
    return g_settings.Lock()->locale;
}

std::weak_ordering Collate(std::string_view a, std::string_view b) {
    const auto byLetter = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return WithoutCase(x) <=> WithoutCase(y); });
    // Reversed because capitals have the smaller codes: 'A' is 65 and 'a' is 97, so this puts
    // "abc" before "ABC".
    return std::is_neq(byLetter) ? byLetter : b <=> a;
}

void model::SetSystemLocale(Locale locale) {
    g_settings.Lock()->locale = locale;
}

}  // namespace platform
