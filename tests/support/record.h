// A record from a client's queue, and matchers for it.
#pragma once

#include <gmock/gmock.h>

#include <cstring>
#include <ostream>

#include "core/util/blob.h"
#include "vantor/notifications.h"

namespace vantor::test {

// The bytes of some values in a row. A Blob or Bytes adds its content.
template <class... Values>
Bytes Pack(const Values&... values) {
    Blob packed;
    [[maybe_unused]] const auto append = [&]<class T>(const T& value) {
        if constexpr (std::is_same_v<T, Bytes>) {
            packed.AppendArray(value);
        } else if constexpr (std::is_same_v<T, Blob>) {
            packed.AppendArray(value.View());
        } else {
            packed.Append(value);
        }
    };
    (append(values), ...);
    return {packed.View().begin(), packed.View().end()};
}

// The text that many times over, for a character that takes more than one byte or a pattern of several.
template <class Char>
std::basic_string<Char> Repeat(const Char* text, std::size_t times) {
    std::basic_string<Char> repeated;
    for (std::size_t i = 0; i < times; ++i) repeated += text;
    return repeated;
}

struct Record {
    // The data, which must be exactly one T, or a whole number of them.
    template <class T>
    [[nodiscard]] T As() const {
        EXPECT_EQ(data.size(), sizeof(T)) << "in " << *this;
        return Blob::OfArray(data).As<T>().value_or(T{});
    }

    template <class T>
    [[nodiscard]] std::vector<T> AsArray() const {
        EXPECT_EQ(data.size() % sizeof(T), 0U) << "in " << *this;
        std::vector<T> items(data.size() / sizeof(T));
        if (!items.empty()) std::memcpy(static_cast<void*>(items.data()), data.data(), items.size() * sizeof(T));
        return items;
    }

    friend std::ostream& operator<<(std::ostream& out, const Record& record);

    DWORD code = 0;
    HRESULT requestId = 0;
    Bytes data;
};

::testing::Matcher<Record> HasCode(DWORD code);
::testing::Matcher<Record> HasCodeAndData(DWORD code, const Bytes& data);

// With any data.
inline auto Succeeds() {
    return HasCode(Raw(Result::Ok));
}

inline auto EndsWith(Result result) {
    return HasCode(Raw(result));
}

inline auto Is(Notify code) {
    return HasCode(Raw(code));
}

// With exactly these values as data; none means no data.
auto SucceedsWith(const auto&... values) {
    return HasCodeAndData(Raw(Result::Ok), Pack(values...));
}

auto Carries(Notify code, const auto&... values) {
    return HasCodeAndData(Raw(code), Pack(values...));
}

inline auto FailsWith(HRESULT error) {
    return HasCodeAndData(Raw(Result::Error), Pack(error));
}

}  // namespace vantor::test
