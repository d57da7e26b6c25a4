#include "services/sim/kept_pin.h"

#include "core/handler.h"
#include "core/ready_state.h"
#include "core/util/fresh_start.h"
#include "platform/data_protection.h"
#include "radio/radio_switch.h"
#include "services/sim/pin.h"

namespace vantor {

std::atomic<DWORD> g_dwReadyMaskBeforeRestart = 0;
std::atomic<bool> g_fPinAcceptedPending = false;
std::atomic<DWORD> g_dwPinAcceptedTick = 0;

namespace {

constexpr auto kScope = platform::ProtectionScope::System;

struct ProtectedPin {
    std::array<BYTE, 256> buffer{};
    DWORD length = 0;
};

Guarded<ProtectedPin> g_keptPin;

// With two entries queued at once, the second would repeat a PIN that the SIM has refused.
std::atomic<bool> g_fReentryUnderWay = false;
// The SIM has taken such an entry since the modem last restarted.
std::atomic<bool> g_fReentryTaken = false;
const StartsAfresh kFreshStart(g_dwReadyMaskBeforeRestart, g_fPinAcceptedPending, g_dwPinAcceptedTick, g_keptPin,
                               g_fReentryUnderWay, g_fReentryTaken);

ProtectedPin Protect(std::string_view pin) {
    ProtectedPin kept;
    if (pin.empty()) return kept;
    const auto blob = platform::ProtectData(Blob::OfArray(pin).Append('\0').View(), kScope);
    if (!blob || blob->size() > kept.buffer.size()) return kept;
    std::ranges::copy(*blob, kept.buffer.begin());
    kept.length = static_cast<DWORD>(blob->size());
    return kept;
}

bool ChangesSimPin(const SimCodeChange& change) {
    return change.code == SimCode::Pin || (change.code == SimCode::AskedFor && EntersSimPin());
}

}  // namespace

void StoreProtectedPIN(std::string_view pin) {
    const auto kept = g_keptPin.Lock();
    *kept = Protect(pin);
    if (!g_switches.EnableChangeSettingOnTheFly || !g_switches.EnableChangeSettingOnTheFly_FakePIN) return;
    SetRegistryDWORD(Key::Driver, "wszCPIN_len", kept->length);
    SetRegistryBinary(Key::Driver, "wszCPIN", kept->buffer);
}

std::optional<std::string> LoadProtectedPIN() {
    const ProtectedPin kept = g_keptPin.Load();
    if (kept.length == 0) return std::nullopt;
    const auto bytes = platform::UnprotectData(ByteView(kept.buffer).first(kept.length), kScope);
    std::string pin;
    return bytes && ByteReader(*bytes).ReadTerminated(pin) ? std::optional{std::move(pin)} : std::nullopt;
}

void ReenterKeptPin(DWORD readyMaskBefore) {
    if (!(readyMaskBefore & Ready::SimUnlocked) || g_fReentryUnderWay.exchange(true)) return;
    const auto pin = LoadProtectedPIN();
    if (!pin) {
        g_fReentryUnderWay = false;
        return;
    }
    QueueCmdIgnoreRsp({.text = Format("AT+CPIN=\"%s\"\r", *pin),
                       .options = CmdOpt::Init,
                       .timeout = g_dwTimeoutCmdInit,
                       .onEnd = [](bool) { g_fReentryUnderWay = false; }});
}

DWORD TakeUnlockByKeptPin() {
    return g_fReentryTaken.exchange(false) ? Ready::SimUnlocked : 0;
}

void ForgetUnlockByKeptPin() {
    g_fReentryTaken = false;
}

void FollowPinReentry(const CCommand& command, const CResponse& response) {
    if (!command.Has(CmdOpt::Internal) || !command.text.starts_with("AT+CPIN=")) return;
    if (response.IsOk()) {
        g_fReentryTaken = true;
    } else {
        StoreProtectedPIN({});
    }
}

void KeepChangedPin(const SentCommand& command, const CResponse& reply) {
    if (reply.IsOk() && command.codeChange && ChangesSimPin(*command.codeChange))
        StoreProtectedPIN(command.codeChange->newCode);
}

void DropPinIfChangeLost(const CCommand& command, const CResponse& response) {
    const auto& change = command.Kind().codeChange;
    if (change && ChangesSimPin(*change) && IsOneOf(response.GetErrorCode(), Error::TimedOut, Error::NoReplyToDial))
        StoreProtectedPIN({});
}

void ReenterPinIfRadioOnNeedsIt(const CCommand& command, const CResponse& response) {
    if (command.api == Api::SetEquipmentState && command.Has(CmdOpt::RadioOn) &&
        response.GetErrorCode() == Error::SimPinRequired && g_fReenterPinOnRadioOn.exchange(false)) {
        ReenterKeptPin(g_dwReadyMaskBeforeRestart);
    }
}

void NotePinAccepted(const SentCommand& command, const CResponse& reply) {
    if (!command.Has(CmdOpt::CarriesPin) || !reply.IsOk()) return;
    g_dwPinAcceptedTick = TickCount();
    g_fPinAcceptedPending = true;
}

}  // namespace vantor
