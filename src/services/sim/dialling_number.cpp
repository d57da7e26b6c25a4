#include "services/sim/dialling_number.h"

#include "core/util/buffers.h"
#include "core/util/codecs.h"

namespace vantor {
namespace {

constexpr std::size_t kMaxDigits = 20;
constexpr char kFiller = 'F';

// The first digit of each pair stands in the low half of its byte.
std::string SwapPairs(std::string digits) {
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) std::swap(digits[i], digits[i + 1]);
    return digits;
}

}  // namespace

DiallingNumber DiallingNumber::Decode(ByteView bytes) {
    ByteReader reader(bytes);
    DiallingNumber number;
    BYTE length = 0;  // counts the type too
    if (!reader.Read(length) || length == 0 || length == kErasedByte || !reader.Read(number.typeOfAddress)) return {};

    const std::string digits = SwapPairs(BytesToHex(reader.First(length - 1).Rest())).substr(0, kMaxDigits);
    number.digits = digits.substr(0, digits.find(kFiller));
    return number;
}

std::optional<Bytes> DiallingNumber::Encode() const {
    if (digits.size() > kMaxDigits || digits.find_first_not_of("0123456789ABCDE") != std::string::npos) {
        return std::nullopt;
    }
    Bytes bytes = HexToBytes(SwapPairs(digits.size() % 2 == 0 ? digits : digits + kFiller));
    bytes.insert(bytes.begin(), {static_cast<BYTE>(bytes.size() + 1), typeOfAddress});
    bytes.resize(kSize, kErasedByte);
    return bytes;
}

}  // namespace vantor
