// The 14 bytes in which the records of the SIM's number files end (3GPP TS 51.011 clause 10.5.1).
#pragma once

#include "core/util/basics.h"

namespace vantor {

// What fills the unused part of a record.
inline constexpr BYTE kErasedByte = 0xFF;

struct DiallingNumber {
    static constexpr std::size_t kSize = 14;
    static constexpr BYTE kUnknownType = 0x81;
    static constexpr BYTE kInternationalType = 0x91;

    // Reads as far as the bytes go. An erased record has no digits.
    static DiallingNumber Decode(ByteView bytes);
    // Nothing for more than 20 digits, or for what is no digit.
    [[nodiscard]] std::optional<Bytes> Encode() const;

    BYTE typeOfAddress = kUnknownType;
    std::string digits;  // a hexadecimal digit for each half byte: A stands for '*' and B for '#'
};

}  // namespace vantor
