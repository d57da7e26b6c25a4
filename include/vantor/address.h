// Telephone numbers, as calls, forwarding, the phonebook and messages carry them.
//
// Like most records, these begin with their size and a mask of the fields that are valid.
#pragma once

#include "vantor/types.h"

namespace vantor {

enum class AddressType : DWORD {
    Unknown,
    International,
    National,
    NetworkSpecific,
    Subscriber,
    Alphanumeric,
    Abbreviated,
};

enum class NumberingPlan : DWORD { Unknown, Telephony, Data, Telex, National, Private, Ermes };

struct AddressRecord {
    static constexpr DWORD kType = 0x1;
    static constexpr DWORD kPlan = 0x2;
    static constexpr DWORD kAddress = 0x4;

    // Inside another record, an address that was never filled in is all zero.
    DWORD cbSize = 0;
    DWORD params = 0;
    AddressType type{};
    NumberingPlan plan{};
    WCHAR address[256] = {};
};
static_assert(sizeof(AddressRecord) == 528 && offsetof(AddressRecord, address) == 16);

struct SubAddressRecord {
    static constexpr DWORD kType = 0x1;
    static constexpr DWORD kSubAddress = 0x2;

    DWORD cbSize = 0;
    DWORD params = 0;
    DWORD type = 0;
    WCHAR subAddress[256] = {};
};
static_assert(sizeof(SubAddressRecord) == 524 && offsetof(SubAddressRecord, subAddress) == 12);

}  // namespace vantor
