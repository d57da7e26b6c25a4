#include "core/sender.h"

#include "core/critical_error.h"
#include "core/driver.h"
#include "core/event_log.h"
#include "core/port_log.h"
#include "core/ready_state.h"
#include "core/rules.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"

namespace vantor {
namespace {

constexpr Milliseconds kProbeTimeout = 5s;
// "aT" is answered at once: a final result that follows another within this time shows that the first was not the
// probe's answer.
constexpr Milliseconds kSettleTime = 500ms;
// A hang-up's own final result follows the end of its call at once, if it comes at all.
constexpr Milliseconds kOwedFinalWait = 1s;
constexpr DWORD kMaxRecoveries = 5;
constexpr int kResendsAfterRecovery = 2;
constexpr CmdOpt kCanBeAborted = CmdOpt::Abortable | CmdOpt::AbortableAnswer;

std::unique_ptr<CResponse> MakeOk() {
    return std::make_unique<CResponse>(CResponse{.code = Raw(Result::Ok)});
}

std::unique_ptr<CResponse> MakeError(HRESULT error) {
    auto response = std::make_unique<CResponse>();
    response->MakeErrorResult(error);
    return response;
}

std::string_view LoggableText(const CCommand& command) {
    return command.Has(CmdOpt::Unlogged) ? std::string_view() : command.text;
}

void SwitchRadioFlag(const CCommand& command) {
    g_bRadioOff = !command.Has(CmdOpt::RadioOn);
    DebugPrint("SendRILCmdHandleRsp: g_bRadioOff=%u.", g_bRadioOff);
}

}  // namespace

std::atomic<DWORD> g_dwLastExtendedError = 0;
const StartsAfresh kFreshStart(g_dwLastExtendedError);

void SetLastExtendedError(ExtendedErrorKind kind, DWORD number) {
    g_dwLastExtendedError = Raw(kind) << 16 | (number & 0xFFFF);
}

// A dial or an answer can wait for a long time. Meanwhile this thread looks after the head of the queue: a second
// such command is turned away, and a hang-up marks the waiting one as aborted.
class CSender::Watcher {
public:
    Watcher(const CCommand& command, std::atomic<bool>& interruptRequested) : m_interruptRequested(interruptRequested) {
        if (!command.Has(kCanBeAborted)) return;
        m_stop.emplace(Event::ManualReset);
        m_thread = {"DataModeWatcherThread", [this] { SurviveOutOfMemory("comhand", [this] { Run(); }); }};
    }

    ~Watcher() {
        if (m_stop) m_stop->Set();
    }

private:
    void Run() {
        CPriorityCmdQueue& queue = Driver().commands;
        bool traced = false;
        while (platform::WaitAny({*m_stop, Driver().abortableCommandQueued}) == 1U) {
            while (const auto second = queue.TakeFirstMatching([](auto& head) { return head.Has(kCanBeAborted); })) {
                second->SendResponseToOwner(Raw(Result::NoCarrier));
            }
            if (!queue.Peek([](auto& head) { return head.Has(CmdOpt::Interrupts); })) continue;
            m_interruptRequested = true;
            if (!std::exchange(traced, true)) ReportEvent(EventClass::Traffic, EventCode::CommandSent, "AT\r");
        }
    }

    std::atomic<bool>& m_interruptRequested;
    std::optional<Event> m_stop;
    platform::Thread m_thread;
};

void CSender::SendRILCmdHandleRsp(std::unique_ptr<CCommand> command) {
    std::unique_ptr<CResponse> response;
    if (command->Has(CmdOpt::NotSent)) {
        response = MakeOk();
    } else if (g_bRadioOff && !command->Has(CmdOpt::Init | CmdOpt::WhileRadioOff)) {
        response = MakeError(Error::RadioOff);
    } else {
        if (command->api == Api::SetEquipmentState) SwitchRadioFlag(*command);
        response = Converse(*command);
        if (!response) return;
        if (OwesFinalAfter(command->api, *response)) m_finalOwed.emplace(kOwedFinalWait);
        m_port.CountTimeout(IsOneOf(response->GetErrorCode(), Error::TimedOut, Error::NoReplyToDial));
    }
    ApplyResultRules(*command, *response);
    HandleRsp(std::move(command), *response);
}

std::unique_ptr<CResponse> CSender::Converse(const CCommand& command) {
    for (int resendsLeft = command.resendCount;; --resendsLeft) {
        std::optional<Watcher> watcher(std::in_place, command, m_interruptRequested);
        Attempt attempt = SendAndWait(command);
        Recovery recovery;
        if (attempt.status == Error::TimedOut) {
            NoteTimeout(command);
            if (auto ok = ExcuseTimeout(command)) return ok;
            recovery = Recover(command, attempt.sentSecondPart, resendsLeft);
            attempt.response = std::move(recovery.lateReply);
        }
        if (!attempt.response || !OwesFinalAfter(command.api, *attempt.response)) m_replySlot.StopAwaiting();
        watcher.reset();
        if (IsQuitSignalled()) return nullptr;

        if (!attempt.response) {
            PortLogPrintfEx("<RIL>Cmd timed out?");
            if (!recovery.inStep && Driver().receivePath.HasPendingRxData()) Driver().receivePath.FilterNextLine();
            if (resendsLeft <= 0 || command.IsSentOnce()) return GiveUp(command, recovery.inStep);
            continue;
        }
        if (attempt.status != Error::TimedOut) m_recoveries = 0;
        if (!command.Has(CmdOpt::ExpectsConnect) || attempt.response->Is(Notify::Connect)) {
            ApplyInterruption(command, *attempt.response);
        } else if (resendsLeft > 0 && !command.IsSentOnce()) {
            continue;
        }
        return std::move(attempt.response);
    }
}

CSender::Attempt CSender::SendAndWait(const CCommand& command) {
    SettleOwedFinal();
    SettleExcusedTimeout();
    Attempt attempt;
    if (IsQuitSignalled()) return attempt;  // the wait for the line ended with the unloading: nothing more goes out
    const auto exchange = [&](std::string_view text) {
        m_replySlot.Await(command);
        Write(command, text);
        attempt.status = m_replySlot.Take(attempt.response, *command.timeout);
    };
    exchange(command.text);
    if (command.Has(CmdOpt::TwoPart) && attempt.response && attempt.response->IsOk()) {
        attempt.sentSecondPart = !command.secondText.empty();
        exchange(command.secondText);
    }
    return attempt;
}

// A write that fails is not repeated: the command times out.
void CSender::Write(const CCommand& command, std::string_view text) {
    if (text.empty()) return;
    Driver().receivePath.StopFiltering();  // what comes from now on may be this command's reply
    if (!m_port.WriteCmdSplitAtCR(text, command.Has(CmdOpt::Unlogged))) return;
    if (command.Has(CmdOpt::Unlogged)) {
        ReportEvent(TrafficClassOf(command), EventCode::UnloggedCommandSent, Raw(command.api));
    } else {
        ReportEvent(TrafficClassOf(command), EventCode::CommandSent, text);
    }
}

void CSender::NoteTimeout(const CCommand& command) {
    PortLogPrintfEx("<RIL>Cmd timed out?%s", LoggableText(command));
    SetLastExtendedError(ExtendedErrorKind::TimeOut, 0);
    m_replySlot.GiveUp();
    if (command.Has(CmdOpt::Unlogged)) {
        ReportEvent(EventClass::Traffic, EventCode::UnloggedCommandTimedOut, Raw(command.api));
    } else {
        ReportEvent(EventClass::Traffic, EventCode::CommandTimedOut, command.text);
    }
}

// Leaving the network and deactivating a context take effect whether or not the network ever confirms them.
std::unique_ptr<CResponse> CSender::ExcuseTimeout(const CCommand& command) {
    // A late confirmation is still routed as this command's, so the slot goes on awaiting it.
    if (command.Has(CmdOpt::PacketContext)) return MakeOk();
    if (command.api != Api::UnregisterFromNetwork) return nullptr;
    DebugPrint("SendRILCmdHandleRsp: Fake a OK while +COPS=2 timed out!");
    m_recoveries = 0;
    m_stepOwed = true;  // the modem may still answer: the next write waits until the line is in step
    return MakeOk();
}

// Finds out whether the modem is alive, and waits until the line is in step again: until the probe's own answer is
// in. What comes before it is the rest of the given-up reply, which only a command that is sent once completes with;
// any other is sent again. A modem that is reading a PDU takes nothing but ESC, which may get no answer of its own,
// so "aT" follows it.
CSender::Recovery CSender::Recover(const CCommand& command, bool sentSecondPart, int& resendsLeft) {
    Recovery recovery = Probe(sentSecondPart, command.Has(CmdOpt::Unlogged));
    // What is not sent again does not count as recovered.
    if (!recovery.inStep || command.IsSentOnce()) return recovery;

    recovery.lateReply.reset();
    const bool recovers = m_recoveries++ < kMaxRecoveries;
    resendsLeft = recovers ? kResendsAfterRecovery : 0;
    if (!recovers) SignalCriticalError(CriticalError::ModemSilent, "comhand");
    return recovery;
}

CSender::Recovery CSender::Probe(bool escape, bool unlogged) {
    m_replySlot.NoteProbeWritten();
    if (m_port.WriteCmdSplitAtCR(escape ? "\x1B\raT\r" : "aT\r", unlogged)) {
        if (escape) ReportEvent(EventClass::Traffic, EventCode::CommandSent, "<esc>\r");
        ReportEvent(EventClass::Traffic, EventCode::CommandSent, "AT\r");
    }
    Recovery recovery = AwaitProbeAnswer(escape);
    if (recovery.silent) SignalCriticalError(CriticalError::ModemSilent, "comhand");
    return recovery;
}

// The probe's answer is the last of the final results that come after it, since "aT" has no information line. One
// behind a line of the given-up reply is that reply's own. A bare one may be either: it is the probe's answer when no
// other follows soon; if one does, the first is the reply's own, unless an ESC went before the probe, which may have
// had an answer of its own. What cannot be told apart is nobody's.
CSender::Recovery CSender::AwaitProbeAnswer(bool escaped) {
    Recovery recovery;
    std::vector<std::unique_ptr<CResponse>> bare;
    while (true) {
        std::unique_ptr<SlotReply> reply;
        const HRESULT status = m_replySlot.TakeLate(reply, bare.empty() ? kProbeTimeout : kSettleTime);
        if (status == Error::TimedOut && !bare.empty()) break;
        if (Failed(status)) {
            recovery.silent = status == Error::TimedOut;
            return recovery;
        }
        auto response = std::make_unique<CResponse>(std::move(reply->response));
        if (reply->isRestOfReply) {
            recovery.lateReply = std::move(response);
            bare.clear();
        } else {
            bare.push_back(std::move(response));
        }
    }
    recovery.inStep = true;
    if (!recovery.lateReply && !escaped && bare.size() == 2) recovery.lateReply = std::move(bare.front());
    return recovery;
}

// A time-out was answered OK without a probe: the line is in step once the late reply has come, else once the probe
// that is written now has its answer.
void CSender::SettleExcusedTimeout() {
    if (!std::exchange(m_stepOwed, false)) return;
    std::unique_ptr<SlotReply> late;
    if (m_replySlot.TakeLate(late, 0ms) == Error::TimedOut) (void)Probe(false, false);
    m_replySlot.StopAwaiting();
}

// The modem still owes a hang-up its own final result: nothing is written before that has come and been swallowed,
// or the wait for it is over.
void CSender::SettleOwedFinal() {
    if (!m_finalOwed) return;
    std::unique_ptr<CResponse> owed;
    (void)m_replySlot.Take(owed, std::exchange(m_finalOwed, std::nullopt)->Remaining());
    m_replySlot.StopAwaiting();
}

// Once the line is in step again, what follows is not this command's.
std::unique_ptr<CResponse> CSender::GiveUp(const CCommand& command, bool inStep) {
    PortLogPrintfEx("<RIL>Cmd timed out: %s", LoggableText(command));
    if (!inStep) Driver().receivePath.DiscardPendingRxData();
    return MakeError(command.Has(CmdOpt::Abortable) ? Error::NoReplyToDial : Error::TimedOut);
}

void CSender::ApplyInterruption(const CCommand& command, CResponse& response) {
    if (m_interruptRequested.exchange(false)) {
        if (command.Has(kCanBeAborted)) response.SetResult(Result::CallAborted);
    } else if (command.Has(CmdOpt::Abortable) && command.Has(CmdOpt::LongDialString) && response.Is(Result::Error)) {
        response.MakeErrorResult(Error::DialStringTooLong);
    }
}

}  // namespace vantor
