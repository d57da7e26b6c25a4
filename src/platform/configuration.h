// The configuration manager, which reads and changes the phone's settings by provisioning documents.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Gives the manager's answer, or nothing when it fails.
std::optional<std::string> ProcessProvisioningDocument(const std::string& document);

namespace model {
// Out of the box the phone has no mail server, and accepts every change.
void SetConfigurationManager(std::function<std::optional<std::string>(const std::string& document)> manager);
}  // namespace model

}  // namespace platform
