// The bench for the device-specific request. Sub-codes are written as numbers, which is how other programs know them.
#pragma once

#include "support/bench.h"
#include "vantor/extensions.h"

namespace vantor::test {

// With its terminator, and filled up with zeros to that size.
inline Bytes Text(std::string_view text, std::size_t size = 0) {
    Bytes bytes(text.begin(), text.end());
    bytes.resize(std::max(size, text.size() + 1));
    return bytes;
}

class SubCodeTest : public DriverTest {
protected:
    HRESULT Request(const auto&... input) { return client.Request(Ioctl::DevSpecific, input...); }

    Record Exchange(std::string_view command, std::string_view reply, const auto&... input) {
        return Ask(command, reply, Ioctl::DevSpecific, input...);
    }

    // For a sub-code that the driver answers by itself.
    Record Answer(const auto&... input) { return client.Completion(Request(input...)); }
};

class RunningSubCodeTest : public SubCodeTest {
protected:
    void SetUp() override { Start(); }
};

}  // namespace vantor::test
