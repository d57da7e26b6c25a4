#include "services/network/network_selection.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "platform/library.h"
#include "radio/init_strings.h"
#include "services/calls/call_control.h"
#include "services/messaging/message_requests.h"
#include "services/network/names_record.h"
#include "services/network/saved_selection.h"
#include "services/sim/kept_pin.h"

namespace vantor {

std::atomic<bool> g_fManualSelectionHidden = false;
const StartsAfresh kFreshStart(g_fManualSelectionHidden);

namespace {

constexpr Mapping<DWORD, SelectionMode> kModes[] = {
    {0, SelectionMode::Automatic},
    {1, SelectionMode::Manual},
    {4, SelectionMode::ManualThenAutomatic},
};

bool IsManualSelectionAllowed() {
    return !g_fManualSelectionHidden || GetRegistryBOOL(R"(HKEY_CURRENT_USER\Security\Phone)", "AlwaysShowPLMN");
}

void ShowSelectionAsAutomatic() {
    SetRegistryDWORD(Key::NetworkSelection, "Option", 0);
}

std::optional<DWORD> TechnologyOf(const OperatorNamesRecord& names) {
    for (const auto& row : kTechnologyBits) {
        if (HasAll(names.params, row.client)) return row.modem;
    }
    return std::nullopt;
}

// Adds ,<format>[,"<operator>"[,<AcT>]] to the command.
bool AddOperator(NetworkSelection& selection, SelectionMode mode, const OperatorNamesRecord& names) {
    const auto chosen = ChooseOperatorText(names);
    if (!chosen) return false;
    selection.format = chosen->format;
    selection.command += Format(",%u", chosen->format);
    if (chosen->format == ModemFormat::Numeric) selection.numeric = NetworkCodeOf(chosen->text);
    if (mode == SelectionMode::Automatic || chosen->text.empty()) return true;

    selection.operatorText = chosen->text;
    selection.technology = TechnologyOf(names);
    selection.command += Format(",\"%s\"", chosen->text);
    if (selection.technology) selection.command += Format(",%u", *selection.technology);
    return true;
}

void WaitOut(Milliseconds pause, DWORD sinceTick) {
    if (const Milliseconds elapsed = ElapsedSince(sinceTick); elapsed < pause) SleepUnlessQuit(pause - elapsed);
}

// The push-to-talk client may want to sign off from its server by a short message.
std::optional<MessageRecord> GetPttRadioOffMessage() {
    const auto library = platform::Library::Load(R"(\Windows\Parlowrap.dll)");
    const auto compose = library ? library->Find<BOOL(MessageRecord*)>("Parlo_DeviceRadioOff") : nullptr;
    MessageRecord message;
    message.cbSize = 0;
    return compose && compose(&message) == TRUE ? std::optional{message} : std::nullopt;
}

}  // namespace

HRESULT RegisterOnNetwork(CRilInstanceHandle& instance, SelectionMode mode, const OperatorNamesRecord& names) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto modemMode = ToModem(kModes, mode);
    if (!modemMode) return E_INVALIDARG;
    if (mode != SelectionMode::Automatic && !IsManualSelectionAllowed()) {
        ShowSelectionAsAutomatic();
        return E_INVALIDARG;
    }

    NetworkSelection selection{.manual = mode == SelectionMode::Manual,
                               .numeric = g_requestedSelection.Lock()->numeric,
                               .command = Format("AT+COPS=%u", *modemMode)};
    if (names.params != 0 && !AddOperator(selection, mode, names)) return E_INVALIDARG;
    selection.command += '\r';

    // After the PIN the modem needs this long to leave emergency mode.
    if (g_fShowEmergencyMode && g_fPinAcceptedPending.exchange(false)) WaitOut(6s, g_dwPinAcceptedTick);
    g_requestedSelection.Store(selection);
    const auto keepIfAccepted = [selection](bool accepted) {
        if (accepted) KeepAcceptedSelection(selection);
    };
    return QueueCmd(instance, {.text = selection.command, .api = Api::RegisterOnNetwork, .onEnd = keepIfAccepted});
}

HRESULT UnregisterFromNetwork(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    if (const auto message = GetPttRadioOffMessage()) RILDrv_SendMsg(instance, *message, 0);
    // The release of a call must get through to the network before the detach.
    if (g_fKDNFeatures) WaitOut(3s, g_dwLastCallReleaseTick);
    return QueueCmd(instance, {.text = "AT+COPS=2\r", .api = Api::UnregisterFromNetwork});
}

void ApplyManualSelectionRight() {
    const bool allowed = IsManualSelectionAllowed();
    if (!GetRegistryBOOL(Key::Driver, "DisableRILModifyManualReg")) {
        SetRegistryDWORD(R"(HKEY_LOCAL_MACHINE\Security\Phone)", "ManualDisable", !allowed);
    }
    if (allowed || !GetRegistryBOOL(Key::NetworkSelection, "Option")) return;
    ShowSelectionAsAutomatic();
    QueueCmdIgnoreRsp({.text = "AT+COPS=0\r", .api = Api::RegisterOnNetwork});
}

}  // namespace vantor
