/*
 * Prints records for failure messages and builds the matchers that tests compare them with. Both
 * matchers rest on IsRecord, which ignores the request id and, for HasCode, the data as well.
 */
#include "support/record.h"

#include <iomanip>

namespace vantor::test {

// The data is shown as little-endian words, as most records are made of them.
std::ostream& operator<<(std::ostream& out, const Record& record) {
    constexpr std::size_t kShownBytes = 96;
    std::ostringstream text;
    text << "code 0x" << std::hex << record.code << " with " << std::dec << record.data.size() << " bytes" << std::hex;
    for (std::size_t at = 0; at < std::min(record.data.size(), kShownBytes); at += sizeof(DWORD)) {
        DWORD word = 0;
        // The last word may be short: the bytes 01 00 00 00 02 are shown as 1 2, with the missing
        // bytes taken as 0.
        std::memcpy(&word, &record.data[at], std::min(sizeof word, record.data.size() - at));
        text << ' ' << word;
    }
    return out << text.str();
}

namespace {

MATCHER_P2(IsRecord, expected, checksData, "is " + ::testing::PrintToString(expected)) {
    return arg.code == expected.code && (!checksData || arg.data == expected.data);
}

}  // namespace

::testing::Matcher<Record> HasCode(DWORD code) {
    return IsRecord(Record{.code = code}, false);
}

::testing::Matcher<Record> HasCodeAndData(DWORD code, const Bytes& data) {
    return IsRecord(Record{.code = code, .data = data}, true);
}

}  // namespace vantor::test
