// The registry. A key is named by its whole path, such as HKEY_LOCAL_MACHINE\Software\OEM\RIL; paths and value names
// are case-insensitive. It is read from the file VANTOR_REGISTRY at first use and written back on Flush and at exit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sync.h"
#include "platform/thread.h"

namespace platform::registry {

using MultiString = std::vector<std::u16string>;
using Binary = std::vector<std::uint8_t>;
using Value = std::variant<std::uint32_t, std::u16string, MultiString, Binary>;

// The value as the phone stores it: little-endian, each text with its terminator.
Binary StoredBytes(const Value& value);

// Why the file could not be read, with its name and the line. Such a file is never overwritten.
std::optional<std::string> LoadError();
bool Flush();

void CreateKey(std::string_view key);
bool KeyExists(std::string_view key);
std::vector<std::string> SubKeyNames(std::string_view key);
std::vector<std::string> ValueNames(std::string_view key);
bool DeleteTree(std::string_view key);

std::optional<Value> Query(std::string_view key, std::string_view name);
void Set(std::string_view key, std::string_view name, Value value);  // creates the key if need be
bool DeleteValue(std::string_view key, std::string_view name);

// Signalled whenever a value of the key, or just the named one, is written or deleted. Sub-keys do not count.
class ChangeNotification : public Event {
public:
    explicit ChangeNotification(std::string_view key, std::optional<std::string_view> name = std::nullopt);

    struct Subscription;

private:
    std::shared_ptr<Subscription> m_subscription;
};

// Calls a function, on a thread of the platform, after each change of one value.
class ValueCallback {
public:
    ValueCallback(std::string_view key, std::string_view name, std::function<void()> callback);
    ~ValueCallback();

    explicit operator bool() const { return static_cast<bool>(m_thread); }

private:
    ChangeNotification m_changed;
    Event m_stop;
    Thread m_thread;
};

}  // namespace platform::registry

namespace platform::model {

// Replaces the registry with the content of a file, as VANTOR_REGISTRY does.
void UseRegistryFile(const std::string& path);

// Adds the values of a text in the file's format. Gives the error if it is malformed.
std::optional<std::string> ImportRegistry(std::string_view text);

}  // namespace platform::model
