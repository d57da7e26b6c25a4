// When the SIM's names are loaded and forgotten. What a load reads is in eons_files.cpp.
#include "services/network/eons.h"

#include "core/ready_state.h"
#include "core/util/debug_log.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "services/network/display_rule.h"
#include "services/network/eons_cache.h"
#include "services/sim/service_table.h"

namespace vantor {

EONS g_eons;
const StartsAfresh kFreshStart([] { g_eons.Reset(); });

namespace {

// Held for the whole of a refresh; the command and response threads never take it.
platform::CriticalSection g_refreshLock;

void OtaEonsReflashThread(const Event& simUpdated) {
    while (WaitUnlessQuit(simUpdated)) {
        DebugPrint("OtaEonsReflashThread: OTA reflash EONS event. StartEONSRead().");
        simUpdated.Reset();
        const std::scoped_lock lock(g_refreshLock);
        g_eons.Clear();
        RefreshEONSAfterSimReady();
    }
}

}  // namespace

bool EONS::Load::IsOver() const {
    return ended.IsSet() || IsQuitSignalled();
}

HRESULT EONS::StartRead() {
    const auto load = std::make_shared<Load>();
    {
        const auto state = m_state.Lock();
        if (state->lists || state->load) return S_OK;
        state->load = load;
    }
    if (StartThread("EONS::ReadData", [this, load] { ReadData(load); })) return S_OK;
    DiscardLoad();
    return E_FAIL;
}

void EONS::ReadData(const std::shared_ptr<Load>& load) {
    ReadNameFiles(*load);
    const auto state = m_state.Lock();
    if (state->load == load) *state = load->IsOver() ? State{} : State{load->lists, load->strings};
    load->ended.Set();
}

bool EONS::WaitUntilReady() {
    const auto load = m_state.Load().load;
    return (!load || WaitUnlessQuit(load->ended)) && IsReady();
}

void EONS::DiscardLoad() {
    if (const auto load = std::exchange(m_state.Lock()->load, nullptr)) load->ended.Set();
}

void EONS::Clear() {
    const auto state = m_state.Lock();
    DiscardLoad();
    state->lists.reset();
}

void EONS::Reset() {
    Clear();
    m_state.Lock()->strings = {};
}

std::optional<OperatorNamesRecord> EONS::GetNameForPLMN(DWORD plmn) const {
    const auto lists = m_state.Load().lists;
    return lists ? lists->FindOPLName(plmn, kAnyLac) : std::nullopt;
}

std::optional<OperatorNamesRecord> EONS::GetNameForPLMNAndLAC(DWORD plmn, DWORD lac) const {
    const auto lists = m_state.Load().lists;
    return lists && lac != kAnyLac ? lists->FindOPLName(plmn, lac) : std::nullopt;
}

bool EONS::IsPLMNInSPDI(DWORD plmn) const {
    const auto lists = m_state.Load().lists;
    return lists && lists->IsPLMNInSPDI(plmn);
}

void RefreshEONSAfterSimReady() {
    const std::scoped_lock lock(g_refreshLock);
    if (Failed(g_eons.StartRead()) || !g_eons.WaitUntilReady()) return;

    EONSCache cache(g_eons);
    // Without the radio the SIM has not answered; the next radio-on reads it again.
    if (g_bRadioOff) g_eons.Clear();
    cache.SaveCache();
    BroadcastNotification(Notify::OperatorNamesChanged);
}

void StartOtaEonsReflashThread() {
    const Event simUpdated = Event::Named("OTA_EONS_FALSH", Event::ManualReset);
    if (!StartThread("OtaEonsReflashThread", [simUpdated] { OtaEonsReflashThread(simUpdated); })) {
        DebugPrint("RIL_Init: CreateThread OtaEonsReflashThread failed.");
    }
}

void ResetSimOperatorNames() {
    g_eons.Reset();
    SIMSupportFlag = 0;
}

bool ParseSimSwitch(CResponse& report, Cursor& line) {
    if (!line.LooksAt(kCrLf)) return false;
    g_eons.Clear();
    report.SetReport(Notify::SimSwitched);
    return true;
}

void ForgetSimNamesAtRadioOff() {
    g_eons.DiscardLoad();
    if (CurrentDisplayRule().forgetsNamesAtRadioOff) g_eons.Clear();
}

}  // namespace vantor
