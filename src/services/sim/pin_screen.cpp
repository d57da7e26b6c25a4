#include "services/sim/pin_screen.h"

#include "core/command_queue.h"
#include "core/critical_error.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "platform/library.h"

namespace vantor {
namespace {

constexpr std::size_t kMaxHeldCommands = 10;

// The arguments of the security library's exports.
enum class LockKind : DWORD { Pin = 0, Pin2 = 1 };
constexpr void* kNoWindow = nullptr;
constexpr DWORD kCheckPinAttempts = 3;

struct PinScreen {
    bool running = false;
    std::vector<std::unique_ptr<CCommand>> held;
};

// Commands are held only while the screen's thread runs, so none is left when the driver has unloaded.
Guarded<PinScreen> g_screen;
const StartsAfresh kFreshStart([] { g_screen.Store({}); });

std::optional<LockKind> LockKindOf(HRESULT error) {
    if (IsOneOf(error, Error::SimPin2Required, Error::SimPuk2Required)) return LockKind::Pin2;
    const bool wantsPin =
        IsOneOf(error, Error::PhSimPinRequired, Error::PhFsimPinRequired, Error::PhFsimPukRequired,
                Error::SimPinRequired, Error::SimPukRequired, Error::SimNotInserted, Error::SimFailure);
    return wantsPin ? std::optional{LockKind::Pin} : std::nullopt;
}

void ShowPinScreen(LockKind kind) {
    const auto library = platform::Library::Load("simsec.dll");
    if (!library) return;
    if (const auto unlock = library->Find<HRESULT(void*, BOOL)>("SIMSecurityUnlockPhone")) {
        unlock(kNoWindow, TRUE);
    } else if (const auto check = library->Find<HRESULT(void*, DWORD, DWORD)>("SIMSecurityCheckPin")) {
        check(kNoWindow, Raw(kind), kCheckPinAttempts);
    }
}

void PinEntryUiThread(LockKind kind) {
    SurviveOutOfMemory("atcmd", [kind] { ShowPinScreen(kind); });
    PinScreen ended = g_screen.Exchange({});
    for (auto& command : ended.held) RequeueCmd(std::move(command), kForever);
}

// A dial is not held, as it might go out long after the user has given up. The screen comes up for it all the same.
bool HoldCmdForPinEntry(std::unique_ptr<CCommand>& command, LockKind kind) {
    // Under the lock, the thread cannot end before the command is in its place.
    const auto screen = g_screen.Lock();
    if (!screen->running) screen->running = StartThread("PinEntryUiThread", [kind] { PinEntryUiThread(kind); });
    if (!screen->running || command->Has(CmdOpt::Abortable) || screen->held.size() == kMaxHeldCommands) return false;

    command->Clear(CmdOpt::MayWaitForPin);
    screen->held.push_back(std::move(command));
    return true;
}

}  // namespace

bool HoldIfPinIsNeeded(std::unique_ptr<CCommand>& command, const CResponse& response) {
    const auto kind = LockKindOf(response.GetErrorCode());
    return kind && command->Has(CmdOpt::MayWaitForPin) && HoldCmdForPinEntry(command, *kind);
}

}  // namespace vantor
