#include "core/util/settings.h"

#include "core/util/buffers.h"
#include "platform/registry.h"

namespace vantor {
namespace {

namespace registry = platform::registry;

std::optional<Bytes> ReadValue(std::string_view key, std::string_view name) {
    if (const auto value = registry::Query(key, name)) return registry::StoredBytes(*value);
    registry::CreateKey(key);
    return std::nullopt;
}

// The characters up to the terminator, at most `capacity` less one.
std::u16string TextOf(ByteView bytes, std::size_t capacity) {
    std::u16string text;
    ByteReader reader(bytes);
    for (WCHAR character = 0; text.size() + 1 < capacity && reader.Read(character) && character;) text += character;
    return text;
}

}  // namespace

std::optional<DWORD> GetRegistryDWORD(std::string_view key, std::string_view name) {
    const auto bytes = ReadValue(key, name);
    if (!bytes || bytes->size() != sizeof(DWORD)) return std::nullopt;
    return Blob::OfArray(*bytes).As<DWORD>();
}

bool GetRegistryBOOL(std::string_view key, std::string_view name) {
    return GetRegistryDWORD(key, name).value_or(0) != 0;
}

std::optional<std::u16string> GetRegistryString(std::string_view key, std::string_view name, std::size_t capacity) {
    const auto bytes = ReadValue(key, name);
    if (!bytes || (bytes->size() + 1) / sizeof(WCHAR) > capacity) return std::nullopt;
    return TextOf(*bytes, capacity);
}

std::optional<std::u16string> GetRegistryText(std::string_view key, std::string_view name) {
    const auto bytes = ReadValue(key, name);
    return bytes ? std::optional{TextOf(*bytes, bytes->size() / sizeof(WCHAR) + 1)} : std::nullopt;
}

void SetRegistryDWORD(std::string_view key, std::string_view name, DWORD value) {
    registry::Set(key, name, value);
}

void SetRegistryString(std::string_view key, std::string_view name, std::u16string_view text) {
    registry::Set(key, name, std::u16string(text));
}

void SetRegistryBinary(std::string_view key, std::string_view name, ByteView data) {
    registry::Set(key, name, registry::Binary(data.begin(), data.end()));
}

bool DeleteRegistryValue(std::string_view key, std::string_view name) {
    return registry::DeleteValue(key, name);
}

}  // namespace vantor
