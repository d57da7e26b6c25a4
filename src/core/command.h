#pragma once

#include <functional>
#include <memory>

#include "core/api.h"
#include "core/command_kind.h"
#include "core/notification.h"
#include "core/util/cursor.h"

namespace vantor {

class CRilInstanceHandle;

enum class CmdOpt : DWORD {
    None = 0,
    Internal = 0x1,          // no client asked for it
    Init = 0x2,              // goes first, also before initialisation has completed and while the radio is off
    Reinit = 0x4,            // its OK starts the re-initialisation string
    Interrupts = 0x8,        // a hang-up: goes early, and aborts a dial or answer that is waiting
    Abortable = 0x10,        // a dial: goes early, and can be aborted
    AbortableAnswer = 0x20,  // can be aborted
    CompletesInit = 0x40,    // with LastInitPiece
    StartUpRouting = 0x80,   // the SIM start-up's message routing, whose OK marks the routing as accepted
    NotSent = 0x100,         // completes with OK when its turn comes; its parser answers from the driver's state
    ExpectsConnect = 0x200,  // sent again while resends are left and the result is not CONNECT
    LastInitPiece = 0x400,
    MayWaitForPin = 0x800,  // held for the PIN screen when it fails for want of a PIN
    WhileRadioOff = 0x1000,
    RadioOn = 0x2000,
    StartUpPinQuery = 0x4000,
    DelayConnect = 0x8000,     // ConnectResponseDelay applies
    LongDialString = 0x10000,  // an ERROR means that the number is too long
    Unlogged = 0x20000,        // neither its text nor its reply reaches a log
    UnlocksSim = 0x40000,
    Frequent = 0x80000,     // reported as EventClass::FrequentTraffic
    CarriesPin = 0x100000,  // the SIM's PIN, which is kept if the command ends in OK
    StartUpPhonebook = 0x200000,
    TwoPart = 0x400000,  // the second text follows the prompt
    EntersCardReader = 0x800000,
    StartUpEccRead = 0x1000000,
    PacketContext = 0x2000000,  // deactivates the context that the command names
    FaxDataPhase = 0x4000000,   // a CONNECT is not its reply
    ChangesSimLock = 0x10000000,
    ParseAnyReply = 0x80000000,  // the parser also sees a reply that is not OK
};

constexpr CmdOpt operator|(CmdOpt a, CmdOpt b) {
    return static_cast<CmdOpt>(Raw(a) | Raw(b));
}

constexpr CmdOpt& operator|=(CmdOpt& a, CmdOpt b) {
    return a = a | b;
}

constexpr bool HasAny(CmdOpt options, CmdOpt wanted) {
    return Raw(options) & Raw(wanted);
}

// Turns the text of a reply into the data of its completion; an error fails the request with that error. It runs on
// the command thread. What it needs to know about its request, it captures.
using ReplyParser = std::function<HRESULT(Cursor reply, Blob& result)>;

// Sees each line of information of the command's reply on the response thread, as it is read and before any line
// behind it: for what a report depends on that may come among the reply's lines or behind them. Must not wait.
using ReplyWatcher = std::function<void(std::string_view line)>;

// What a queue call is asked for.
struct CommandSpec {
    std::string text;
    std::string secondText;
    Api api = Api::None;
    CmdOpt options = CmdOpt::None;
    std::optional<Milliseconds> timeout;  // if not that of the API
    ReplyParser parser;
    ReplyWatcher onReply;
    std::optional<CRilNotification> notification;
    int resendCount = 0;  // how often it is sent again after a time-out
    DWORD retries = 0;    // how often an internal command is queued again after an ERROR
    Milliseconds retryDelay{0};
    DWORD context = 0;  // with CmdOpt::PacketContext
    // Called exactly once, on whichever thread ends the command, and even if it could not be queued. Must not wait.
    std::function<void(bool ok)> onEnd;
};

// Request ids run from 1 to 0x7FFFFFFF and then start again.
HRESULT GetNextCmdID();

// A command on its way. It is completed exactly once: if nothing else has done so, by its destructor, with E_FAIL.
// One that carries a code is made unlogged, whatever its handler asked for.
class CCommand : public CommandSpec {
public:
    explicit CCommand(CommandSpec details);
    ~CCommand();
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    // Gives the request id.
    HRESULT SetOwner(CRilInstanceHandle& owner);
    void ClearOwner() { m_owner.reset(); }

    // What its text tells.
    [[nodiscard]] const CommandKind& Kind() const { return m_kind; }

    // Any of them.
    [[nodiscard]] bool Has(CmdOpt wanted) const { return HasAny(options, wanted); }
    void Clear(CmdOpt unwanted) { options = static_cast<CmdOpt>(Raw(options) & ~Raw(unwanted)); }

    // Never sent a second time on the driver's own account: not after a time-out, whatever its resend count, and not
    // after an ERROR, whatever its retries.
    [[nodiscard]] bool IsSentOnce() const;

    // Smaller classes are sent first.
    [[nodiscard]] int GetPriorityClass() const;

    void SendResponseToOwner(DWORD code, const Blob& data = {});
    void Fail(HRESULT error) { SendResponseToOwner(Raw(Result::Error), Blob::Of(error)); }

    // If retries are left, a copy that takes over the notification is queued after the retry delay.
    void RetryLater();

private:
    CommandKind m_kind;
    std::weak_ptr<CRilInstanceHandle> m_owner;
    HRESULT m_requestId = 0;
    bool m_completed = false;
};

}  // namespace vantor
