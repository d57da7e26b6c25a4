#include "core/util/fresh_start.h"

namespace vantor {
namespace {

// Filled while the library's variables are initialised, so it must exist before the first of them.
std::vector<std::function<void()>>& Restorers() {
    static std::vector<std::function<void()>> restorers;
    return restorers;
}

}  // namespace

void StartsAfresh::Register(std::function<void()> restore) {
    Restorers().push_back(std::move(restore));
}

void StartDriverStateAfresh() {
    for (const auto& restore : Restorers()) restore();
}

}  // namespace vantor
