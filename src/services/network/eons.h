// The enhanced operator name service: the SIM's names for networks, and the other settings that are read with them.
//
// A load takes many SIM commands. It fills lists of its own on a thread of its own and hands them over at its end,
// so nobody who looks a name up, or clears the names, ever waits for it.
#pragma once

#include <memory>

#include "core/response.h"
#include "services/network/sim_names.h"

namespace vantor {

class EONS {
public:
    // One pass over the SIM's files.
    struct Load {
        // The load has been discarded, or the driver is unloading. It then asks the SIM for nothing more.
        [[nodiscard]] bool IsOver() const;

        // The bytes that came; none when the file cannot be read.
        [[nodiscard]] Bytes ReadFile(DWORD fileId) const;
        // The same for each record. Nothing when the file has no records of that size.
        [[nodiscard]] std::optional<std::vector<Bytes>> ReadRecords(DWORD fileId, DWORD leastSize) const;

        std::shared_ptr<SimNameLists> lists = std::make_shared<SimNameLists>();
        SimNameStrings strings;
        Event ended{Event::ManualReset};
    };

    EONS() = default;
    virtual ~EONS() = default;
    EONS(const EONS&) = delete;
    EONS& operator=(const EONS&) = delete;

    // Starts a load, unless the names are there or on their way.
    virtual HRESULT StartRead();
    // False when the load was discarded or there is none.
    [[nodiscard]] bool WaitUntilReady();
    [[nodiscard]] bool IsReady() const { return m_state.Load().lists != nullptr; }

    // Discards a load that is under way. Clear also forgets the lists, and Reset the strings too.
    void DiscardLoad();
    void Clear();
    void Reset();

    [[nodiscard]] std::optional<OperatorNamesRecord> GetNameForPLMN(DWORD plmn) const;
    [[nodiscard]] std::optional<OperatorNamesRecord> GetNameForPLMNAndLAC(DWORD plmn, DWORD lac) const;
    [[nodiscard]] bool IsPLMNInSPDI(DWORD plmn) const;
    [[nodiscard]] SimNameStrings Strings() const { return m_state.Load().strings; }

protected:
    struct State {
        std::shared_ptr<SimNameLists> lists;  // they never change once they are here
        SimNameStrings strings;
        std::shared_ptr<Load> load;
    };

    void ReadData(const std::shared_ptr<Load>& load);

    // False when the file gives nothing.
    virtual bool ReadOPLData(Load& load);
    virtual bool ReadPNNData(Load& load);
    virtual bool ReadCPHSONSData(Load& load);

private:
    void ReadNameFiles(Load& load);

    Guarded<State> m_state;

    friend class EONSCache;
};

extern EONS g_eons;

// Loads the names if need be, copies them to the registry and tells the clients. It waits for the SIM.
void RefreshEONSAfterSimReady();

// Steps of the driver's start-up.
void StartOtaEonsReflashThread();
void ResetSimOperatorNames();

// The modem's report that the SIM presents another identity.
bool ParseSimSwitch(CResponse& report, Cursor& line);

// A load cannot go on without the radio, and some display rules want the names read anew after it.
void ForgetSimNamesAtRadioOff();

}  // namespace vantor
