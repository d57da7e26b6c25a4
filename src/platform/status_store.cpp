#include "platform/status_store.h"

#include <map>

#include "platform/model.h"

namespace platform {
namespace {

ModelState<std::map<StatusItem, std::uint32_t>> g_items;

}  // namespace

void UpdateStatus(StatusItem item, std::uint32_t mask, std::uint32_t value) {
    const auto items = g_items.Lock();
    std::uint32_t& flags = (*items)[item];
    flags = (flags & ~mask) | (value & mask);
}

std::uint32_t ReadStatus(StatusItem item) {
    return (*g_items.Lock())[item];
}

}  // namespace platform
