// Optional libraries of the phone, found by name. None is there until a test or the host supplies its exports.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Library {
public:
    using Exports = std::map<std::string, std::any, std::less<>>;

    static std::optional<Library> Load(std::string_view name);

    // An empty function when there is no export of that name and signature.
    template <class Signature>
    [[nodiscard]] std::function<Signature> Find(std::string_view name) const {
        const auto found = m_exports.find(name);
        const auto* function =
            found == m_exports.end() ? nullptr : std::any_cast<std::function<Signature>>(&found->second);
        return function ? *function : nullptr;
    }

private:
    explicit Library(Exports exports) : m_exports(std::move(exports)) {}

    Exports m_exports;
};

namespace model {

void AddExport(std::string_view library, std::string_view name, std::any function);

template <class Signature>
void SupplyExport(std::string_view library, std::string_view name, std::function<Signature> function) {
    AddExport(library, name, std::move(function));
}

}  // namespace model

}  // namespace platform
