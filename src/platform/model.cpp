#include "platform/model.h"

#include <vector>

namespace platform::model {
namespace {

// Filled while the library is being loaded, and only read afterwards.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void OnReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void Reset() {
    for (const auto& reset : Resets()) reset();
}

}  // namespace platform::model
