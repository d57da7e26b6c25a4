// Advice of charge (3GPP TS 22.024).
#pragma once

#include "vantor/types.h"

namespace vantor {

struct CostInfoRecord {
    static constexpr DWORD kCurrentMeter = 0x1;
    static constexpr DWORD kAccumulatedMeter = 0x2;  // setting it resets it, whatever the value
    static constexpr DWORD kMeterMaximum = 0x4;
    static constexpr DWORD kPricePerUnit = 0x8;
    static constexpr DWORD kCurrency = 0x10;

    DWORD cbSize = sizeof(CostInfoRecord);
    DWORD params = 0;
    DWORD currentMeter = 0;
    DWORD accumulatedMeter = 0;
    DWORD meterMaximum = 0;
    DWORD pricePerUnit = 0;  // 16.16 fixed point
    WCHAR currency[256] = {};
};
static_assert(sizeof(CostInfoRecord) == 536 && offsetof(CostInfoRecord, currency) == 24);

// The input of Ioctl::SetCostInfo.
struct SetCostInfoRequest {
    CostInfoRecord cost;
    BOOL hasPin2 = FALSE;
    char pin2[256] = {};
};
static_assert(sizeof(SetCostInfoRequest) == 796 && offsetof(SetCostInfoRequest, pin2) == 540);

}  // namespace vantor
