// The copy of the SIM's names that other programs find in the registry.
#pragma once

#include "services/network/eons.h"

namespace vantor {

class EONSCache : public EONS {
public:
    // With the names that the other has now.
    explicit EONSCache(const EONS& loaded);

    // Loads at once, on this thread, and takes the two long lists from the registry instead of the SIM.
    HRESULT StartRead() override;

    // Replaces what the registry holds.
    void SaveCache();

private:
    bool ReadOPLData(Load& load) override;
    bool ReadPNNData(Load& load) override;
    bool ReadCPHSONSData(Load& /*load*/) override { return false; }
};

}  // namespace vantor
