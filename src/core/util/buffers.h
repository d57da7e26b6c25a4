// Checked access to bytes that come from outside: a client's buffers, a PDU, a SIM file.
#pragma once

#include <algorithm>

#include "core/util/blob.h"

namespace vantor {

// Reads from front to back. A read that does not fit fails and takes nothing.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(ByteView bytes) : m_rest(bytes) {}

    // A byte, or a record in the machine's own layout at any alignment.
    template <PlainRecord T>
    [[nodiscard]] bool Read(T& value) {
        ByteView bytes;
        if (!ReadBytes(sizeof value, bytes)) return false;
        std::memcpy(&value, bytes.data(), sizeof value);
        return true;
    }

    [[nodiscard]] bool ReadBigEndian(WORD& value) {
        ByteView bytes;
        if (!ReadBytes(sizeof value, bytes)) return false;
        value = static_cast<WORD>(bytes[0] << 8 | bytes[1]);
        return true;
    }

    [[nodiscard]] bool ReadBytes(std::size_t count, ByteView& bytes) {
        if (count > m_rest.size()) return false;
        bytes = m_rest.first(count);
        m_rest = m_rest.subspan(count);
        return true;
    }

    [[nodiscard]] bool Skip(std::size_t count) {
        ByteView skipped;
        return ReadBytes(count, skipped);
    }

    // Narrow or wide text up to and including its terminator, which must be there.
    template <class Char>
    [[nodiscard]] bool ReadTerminated(std::basic_string<Char>& text) {
        ByteReader ahead = *this;
        std::basic_string<Char> read;
        for (Char c{}; ahead.Read(c); read += c) {
            if (c != 0) continue;
            text = std::move(read);
            *this = ahead;
            return true;
        }
        return false;
    }

    // A reader of at most the next `count` bytes, or of what lies from `offset` on. This one does not move.
    [[nodiscard]] ByteReader First(std::size_t count) const { return ByteReader(m_rest.first(Clamp(count))); }
    [[nodiscard]] ByteReader From(std::size_t offset) const { return ByteReader(m_rest.subspan(Clamp(offset))); }

    [[nodiscard]] ByteView Rest() const { return m_rest; }
    [[nodiscard]] std::size_t Remaining() const { return m_rest.size(); }
    [[nodiscard]] bool AtEnd() const { return m_rest.empty(); }

private:
    [[nodiscard]] std::size_t Clamp(std::size_t count) const { return std::min(count, m_rest.size()); }

    ByteView m_rest;
};

// The input of a request, which a client may also leave out.
class InputView : public ByteReader {
public:
    InputView(const void* data, std::size_t size)
        : ByteReader({static_cast<const BYTE*>(data), data ? size : 0}), m_present(data != nullptr) {}

    [[nodiscard]] bool IsPresent() const { return m_present; }

private:
    bool m_present;
};

// The output of a request, and the count of bytes to report as returned.
class OutputView {
public:
    OutputView(void* data, std::size_t size, bool countWanted = true)
        : m_buffer(static_cast<BYTE*>(data), data ? size : 0), m_countWanted(countWanted) {}

    // Appends to what has been written; fails, writing nothing, when it does not fit.
    [[nodiscard]] bool WriteBytes(ByteView bytes) {
        if (bytes.size() > m_buffer.size() - m_returned) return false;
        std::ranges::copy(bytes, m_buffer.subspan(m_returned).begin());
        m_returned += bytes.size();
        return true;
    }

    template <PlainRecord T>
    [[nodiscard]] bool Write(const T& record) {
        return WriteBytes({reinterpret_cast<const BYTE*>(&record), sizeof record});
    }

    [[nodiscard]] bool WriteTerminated(std::u16string_view text) {
        return WriteBytes(Blob::OfArray(text).Append(u'\0').View());
    }

    // What the client has put into the buffer.
    [[nodiscard]] ByteReader Content() const { return ByteReader(m_buffer); }
    [[nodiscard]] std::size_t Capacity() const { return m_buffer.size(); }

    [[nodiscard]] bool IsCountWanted() const { return m_countWanted; }
    [[nodiscard]] DWORD Returned() const { return static_cast<DWORD>(m_returned); }
    void SetReturned(std::size_t count) { m_returned = std::min(count, m_buffer.size()); }

private:
    std::span<BYTE> m_buffer;
    bool m_countWanted;
    std::size_t m_returned = 0;
};

}  // namespace vantor
