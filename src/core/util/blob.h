#pragma once

#include <cstring>

#include "core/util/basics.h"

namespace vantor {

// What can cross the driver's interface as it is: plain data without padding, so that no stray byte leaves with it.
template <class T>
concept PlainRecord = std::has_unique_object_representations_v<T> && !std::is_pointer_v<T>;

// The data of a completion or a notification.
class Blob {
public:
    template <PlainRecord T>
    static Blob Of(const T& record) {
        return Blob().Append(record);
    }

    // From a vector, span or string of plain items.
    static Blob OfArray(const auto& items) { return Blob().AppendArray(items); }

    template <PlainRecord T>
    Blob& Append(const T& record) {
        return AppendArray(std::span(&record, 1));
    }

    template <class Items>
    requires PlainRecord<typename Items::value_type> Blob& AppendArray(const Items& items) {
        const auto* first = reinterpret_cast<const BYTE*>(items.data());
        m_bytes.insert(m_bytes.end(), first, first + std::span(items).size_bytes());
        return *this;
    }

    // The record at the start of the blob, if there are enough bytes for it.
    template <PlainRecord T>
    [[nodiscard]] std::optional<T> As() const {
        if (m_bytes.size() < sizeof(T)) return std::nullopt;
        T record;
        std::memcpy(&record, m_bytes.data(), sizeof record);
        return record;
    }

    // Cuts the blob, or fills it up with zeros.
    void Resize(std::size_t size) { m_bytes.resize(size); }

    [[nodiscard]] ByteView View() const { return m_bytes; }
    [[nodiscard]] std::span<BYTE> Edit() { return m_bytes; }
    [[nodiscard]] std::size_t Size() const { return m_bytes.size(); }
    [[nodiscard]] bool IsEmpty() const { return m_bytes.empty(); }

private:
    Bytes m_bytes;
};

}  // namespace vantor
