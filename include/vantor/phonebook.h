// The phonebooks of the SIM.
#pragma once

#include "vantor/address.h"

namespace vantor {

enum class PhonebookStore : DWORD { Unknown, Emergency, FixedDialling, LastDialled, OwnNumbers, Sim };

struct PhonebookOptionsRecord {
    static constexpr DWORD kStore = 0x1;
    static constexpr DWORD kUsed = 0x2;
    static constexpr DWORD kTotal = 0x4;

    DWORD cbSize = sizeof(PhonebookOptionsRecord);
    DWORD params = 0;
    PhonebookStore store{};
    DWORD used = 0;
    DWORD total = 0;
};
static_assert(sizeof(PhonebookOptionsRecord) == 20);

struct PhonebookEntryRecord {
    static constexpr DWORD kIndex = 0x1;
    static constexpr DWORD kAddress = 0x2;
    static constexpr DWORD kText = 0x4;

    // As the index of an entry to write.
    static constexpr DWORD kFirstFree = 0xFFFFFFFF;

    DWORD cbSize = sizeof(PhonebookEntryRecord);
    DWORD params = 0;
    DWORD index = 0;
    AddressRecord address;
    WCHAR text[256] = {};
};
static_assert(sizeof(PhonebookEntryRecord) == 1052 && offsetof(PhonebookEntryRecord, text) == 540);

}  // namespace vantor
