#pragma once

#include <algorithm>

#include "core/util/basics.h"

namespace vantor {

// An array that threads share. While it is frozen by Lock, its entries stay where they are: changes that would move
// them fail, and only then are their addresses handed out. Lock order: the outer lock, then the content's.
template <class Entry>
class CLockedArray {
public:
    CLockedArray() = default;
    CLockedArray(const CLockedArray& other) : m_content(Content{other.m_content.Load().entries}) {}
    CLockedArray& operator=(const CLockedArray&) = delete;

    bool Add(const Entry& entry) {
        return Change([&](Entries& entries) { return entries.push_back(entry), true; });
    }

    bool Insert(const Entry& entry, std::size_t position) {
        return Change([&](Entries& entries) {
            if (position > entries.size()) return false;
            entries.insert(entries.begin() + position, entry);
            return true;
        });
    }

    bool RemoveAt(std::size_t position) {
        return Change([&](Entries& entries) {
            if (position >= entries.size()) return false;
            entries.erase(entries.begin() + position);
            return true;
        });
    }

    bool Remove(const Entry& entry) {
        const std::scoped_lock noOtherWriter(m_outerLock);
        const auto position = Find(entry);
        return position && RemoveAt(*position);
    }

    bool RemoveAll() {
        return Change([](Entries& entries) { return entries.clear(), true; });
    }

    bool Swap(std::size_t a, std::size_t b) {
        return Change([&](Entries& entries) {
            if (std::max(a, b) >= entries.size()) return false;
            std::swap(entries[a], entries[b]);
            return true;
        });
    }

    // Moves nothing, and so works while frozen too.
    bool SetAt(const Entry& entry, std::size_t position) {
        const auto content = m_content.Lock();
        if (position >= content->entries.size()) return false;
        content->entries[position] = entry;
        return true;
    }

    std::size_t GetCount() { return m_content.Lock()->entries.size(); }

    // An empty entry for a position beyond the end.
    Entry GetAt(std::size_t position) {
        const auto content = m_content.Lock();
        return position < content->entries.size() ? content->entries[position] : Entry{};
    }

    std::optional<std::size_t> FindIf(const auto& matches) {
        const auto content = m_content.Lock();
        const auto found = std::ranges::find_if(content->entries, matches);
        if (found == content->entries.end()) return std::nullopt;
        return found - content->entries.begin();
    }

    std::optional<std::size_t> Find(const Entry& entry) {
        return FindIf([&](const Entry& other) { return other == entry; });
    }

    void Lock() { ++m_content.Lock()->freezes; }

    // True when the array is no longer frozen.
    bool Unlock() {
        const auto content = m_content.Lock();
        if (content->freezes > 0) --content->freezes;
        return content->freezes == 0;
    }

    const Entry* GetEntryAddress(std::size_t position) {
        const auto content = m_content.Lock();
        return content->freezes > 0 && position < content->entries.size() ? &content->entries[position] : nullptr;
    }

    const Entry* FindLastEntryAddress(const Entry& entry) {
        const auto content = m_content.Lock();
        const auto found = std::find(content->entries.rbegin(), content->entries.rend(), entry);
        return content->freezes > 0 && found != content->entries.rend() ? &*found : nullptr;
    }

    // Keeps writers waiting for as long as the result lives.
    [[nodiscard]] std::unique_lock<platform::CriticalSection> EnterRead() { return std::unique_lock(m_outerLock); }

private:
    using Entries = std::vector<Entry>;

    struct Content {
        Entries entries;
        int freezes = 0;
    };

    bool Change(const auto& change) {
        const std::scoped_lock outer(m_outerLock);
        const auto content = m_content.Lock();
        return content->freezes == 0 && change(content->entries);
    }

    platform::CriticalSection m_outerLock;
    Guarded<Content> m_content;
};

}  // namespace vantor
