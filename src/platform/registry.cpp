/*
 * Holds the whole registry in one locked Store: the map of keys, the file behind it and weak
 * pointers to the change subscriptions. The public functions reach it through LockStore, which
 * first loads the file named by the environment, once. Set and DeleteValue change the map and
 * announce the change under the same lock, which sets the events of matching subscriptions. Flush
 * and the object destroyed at exit write the whole map back.
 */
#include "platform/registry.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_descriptor.h"
#include "platform/model.h"
#include "platform/registry_file.h"

namespace platform::registry {

struct ChangeNotification::Subscription {
    std::string key;
    std::optional<std::string> name;
    Event changed;
};

namespace {

// A kill at any moment leaves the old file or the new one.
bool ReplaceFile(const std::string& path, std::string_view content) {
    // The temporary file lies beside the target because rename cannot cross file systems.
    std::string temporary = path + ".XXXXXX";
    const FileDescriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (!file) return false;
    // A short write counts as failure. The fsync comes before the rename, so the name does not
    // move to content that is not yet on disk.
    const bool replaced = write(file.Get(), content.data(), content.size()) == std::ssize(content) &&
                          fsync(file.Get()) == 0 && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!replaced) unlink(temporary.c_str());
    return replaced;
}

struct Store {
    // Starts from an empty store: nothing held before survives, subscriptions included.
    void Load(const std::string& file) {
        *this = {.path = file};
        std::error_code error;
        // A missing file is an empty registry and no error.
        if (!std::filesystem::exists(path, error) && !error) return;
        std::ifstream in(path);
        // On Linux a directory can be opened for reading, so it is ruled out separately.
        if (!in || std::filesystem::is_directory(path, error)) {
            loadError = path + ": cannot be read";
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // The fault begins with the line number, giving for example "file:3: reason". Keys read
        // before that line stay in memory.
        if (const auto fault = Parse(text.str(), keys)) loadError = path + ":" + *fault;
    }

    // Without a path there is nothing to write, and that counts as success. After a load error it
    // refuses, as the keys may be only part of the file.
    [[nodiscard]] bool Save() const { return !loadError && (path.empty() || ReplaceFile(path, Print(keys))); }

    Values* Find(std::string_view key) {
        const auto found = keys.find(key);
        return found == keys.end() ? nullptr : &found->second;
    }

    // Sweeps out expired subscriptions in the same pass: true drops the entry, false keeps it. A
    // subscription without a name matches each value of its key.
    void Announce(std::string_view key, std::string_view name) {
        std::erase_if(subscriptions, [&](const auto& entry) {
            const auto subscription = entry.lock();
            if (!subscription) return true;
            const bool nameMatches = !subscription->name || EqualIgnoringCase(*subscription->name, name);
            if (nameMatches && EqualIgnoringCase(subscription->key, key)) subscription->changed.Set();
            return false;
        });
    }

    std::string path;
    std::optional<std::string> loadError;
    Keys keys;
    std::vector<std::weak_ptr<ChangeNotification::Subscription>> subscriptions;
};

ModelState<Store> g_store;

// Defined after g_store and so destroyed before it, while the store can still be used.
struct SaveAtExit {
    ~SaveAtExit() {
        // Does not go through LockStore, so that exiting does not cause a first load.
        const auto store = g_store.Lock();
        if (!store->loadError && !store->Save()) std::perror(store->path.c_str());
    }
} g_saveAtExit;

auto LockStore() {
    static std::once_flag firstUse;
    std::call_once(firstUse, [] {
        if (const char* path = std::getenv("VANTOR_REGISTRY"); path && *path) g_store.Lock()->Load(path);
    });
    return g_store.Lock();
}

// The rest of the path, if it lies below the key.
std::optional<std::string_view> PathBelow(std::string_view key, std::string_view path) {
    // The backslash test keeps out siblings with the same beginning: for the key A\B, the path
    // A\BC fails at the C, while A\B\C gives C.
    if (path.size() <= key.size() || path[key.size()] != '\\') return std::nullopt;
    if (!EqualIgnoringCase(path.substr(0, key.size()), key)) return std::nullopt;
    return path.substr(key.size() + 1);
}

struct ByteWriter {
    void operator()(std::uint32_t number) { Append(number, sizeof number); }
    void operator()(const Binary& binary) { bytes = binary; }
    void operator()(const std::u16string& text) {
        for (const char16_t c : text) Append(c, sizeof c);
        Append(0, sizeof(char16_t));
    }
    // Each text has its own terminator and one more ends the list: "112" and "911" take 8 + 8 + 2
    // = 18 bytes.
    void operator()(const MultiString& texts) {
        for (const std::u16string& text : texts) (*this)(text);
        Append(0, sizeof(char16_t));
    }

    void Append(std::uint32_t number, std::size_t size) {
        // Lowest byte first: 0x0102 in two bytes becomes 02 01.
        for (; size > 0; --size, number >>= 8) bytes.push_back(static_cast<std::uint8_t>(number));
    }

    Binary bytes;
};

}  // namespace

Binary StoredBytes(const Value& value) {
    ByteWriter writer;
    std::visit(writer, value);
    return writer.bytes;
}

std::optional<std::string> LoadError() {
    return LockStore()->loadError;
}

bool Flush() {
    return LockStore()->Save();
}

void CreateKey(std::string_view key) {
    OpenOrCreate(LockStore()->keys, key);
}

bool KeyExists(std::string_view key) {
    return LockStore()->Find(key) != nullptr;
}

std::vector<std::string> SubKeyNames(std::string_view key) {
    std::vector<std::string> names;
    const auto store = LockStore();
    for (const auto& [path, values] : store->keys) {
        const auto rest = PathBelow(key, path);
        // A rest without a backslash is a direct child. Deeper keys need no handling, since
        // OpenOrCreate gives each parent an entry of its own.
        if (rest && rest->find('\\') == std::string_view::npos) names.emplace_back(*rest);
    }
    return names;
}

std::vector<std::string> ValueNames(std::string_view key) {
    std::vector<std::string> names;
    const auto store = LockStore();
    if (const Values* values = store->Find(key)) {
        for (const auto& [name, value] : *values) names.push_back(name);
    }
    return names;
}

bool DeleteTree(std::string_view key) {
    // Each entry is tested because a tree is not one run of the map: A-B sorts between A and A\B.
    const auto inTree = [&](const auto& entry) {
        return EqualIgnoringCase(entry.first, key) || PathBelow(key, entry.first);
    };
    return std::erase_if(LockStore()->keys, inTree) > 0;
}

std::optional<Value> Query(std::string_view key, std::string_view name) {
    const auto store = LockStore();
    const Values* values = store->Find(key);
    if (!values) return std::nullopt;
    const auto found = values->find(name);
    // The value is copied out, as a reference into the map would outlive the lock.
    return found == values->end() ? std::nullopt : std::optional{found->second};
}

void Set(std::string_view key, std::string_view name, Value value) {
    // Declared before the lock and so destroyed after it: a thread woken by the announcement does
    // not run straight into the locked store.
    const DeferredWakeUps afterUnlocking;
    const auto store = LockStore();
    OpenOrCreate(store->keys, key).insert_or_assign(std::string(name), std::move(value));
    store->Announce(key, name);
}

bool DeleteValue(std::string_view key, std::string_view name) {
    const auto store = LockStore();
    Values* values = store->Find(key);
    // Only a value that existed is announced.
    if (!values || values->erase(std::string(name)) == 0) return false;
    store->Announce(key, name);
    return true;
}

ChangeNotification::ChangeNotification(std::string_view key, std::optional<std::string_view> name)
    : m_subscription(std::make_shared<Subscription>(
          Subscription{.key = std::string(key), .name = std::optional<std::string>(name), .changed = *this})) {
    LockStore()->subscriptions.push_back(m_subscription);
}

// The stop event comes first in the wait, so index 0 ends the loop. Both events are declared
// before m_thread, so they exist when it starts and are destroyed after it.
ValueCallback::ValueCallback(std::string_view key, std::string_view name, std::function<void()> callback)
    : m_changed(key, name), m_thread("RegistryCallback", [this, callback = std::move(callback)] {
          while (WaitAny({m_stop, m_changed}) != 0U) callback();
      }) {}

ValueCallback::~ValueCallback() {
    m_stop.Set();
}

}  // namespace platform::registry

namespace platform::model {

void UseRegistryFile(const std::string& path) {
    // Going through LockStore gets the environment's file loaded first, so that it cannot replace
    // this one later.
    registry::LockStore()->Load(path);
}

std::optional<std::string> ImportRegistry(std::string_view text) {
    return registry::Parse(text, registry::LockStore()->keys);
}

}  // namespace platform::model
