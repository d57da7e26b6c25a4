/*
 * Hands provisioning documents to a replaceable manager function, or gives one fixed answer while
 * none is set.
 */
#include "platform/configuration.h"

#include "platform/model.h"

namespace platform {
namespace {

ModelState<std::function<std::optional<std::string>(const std::string&)>> g_manager;

}  // namespace

std::optional<std::string> ProcessProvisioningDocument(const std::string& document) {
    // Works on a copy, so the manager runs without the lock and may even install another manager.
    const auto manager = g_manager.Load();
    return manager ? manager(document) : R"(<parm name="Server" value=""/>)";
}

void model::SetConfigurationManager(std::function<std::optional<std::string>(const std::string&)> manager) {
    g_manager.Store(std::move(manager));
}

}  // namespace platform
