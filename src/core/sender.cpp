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

// Also the time in which the marker must be answered.
constexpr Milliseconds kProbeTimeout = 5s;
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

bool IsRestart(const CResponse& response) {
    return response.GetErrorCode() == Error::ModemRestarted;
}

// Of the final results before the marker's answer, the given-up command's own is one that came before the probe was
// written or behind its own information line; or the first of exactly two, the other being the probe's, unless an ESC
// went before the probe, which may have had an answer of its own. What the bytes cannot tell apart is nobody's. Only
// now is the first of two known to be the command's, and only now do the rules about a reply act on it.
std::unique_ptr<CResponse> OwnLateReply(const CCommand& command, std::vector<SlotReply>& before, bool escaped) {
    const auto own = std::ranges::find_if(before, &SlotReply::isOwn);
    if (own != before.end()) return std::make_unique<CResponse>(std::move(own->response));
    if (escaped || before.size() != 2) return nullptr;
    CResponse& first = before.front().response;
    ApplyReplyRules(SentCopyOf(command), first);
    return std::make_unique<CResponse>(std::move(first));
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
        if (OwesFinalAfter(command->api, *response))
            m_finalOwed = {.wait = platform::Deadline(kOwedFinalWait), .isHangup = true};
        m_port.CountTimeout(IsOneOf(response->GetErrorCode(), Error::TimedOut, Error::NoReplyToDial));
    }
    ApplyResultRules(*command, *response);
    HandleRsp(std::move(command), *response);
    // The modem's reply may have been another command's: the line may be out of step.
    if (response->mayBeOthers) m_finalOwed = {.wait = platform::Deadline(0ms), .doubted = true};
    SettleOwedFinal();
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
        if (recovery.restarted) return std::move(attempt.response);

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

// Leaving the network and deactivating a context take effect whether or not the network ever confirms them. The
// modem may still answer, so its late final result, or else the marker's answer, is read before the next write.
std::unique_ptr<CResponse> CSender::ExcuseTimeout(const CCommand& command) {
    const bool deregisters = command.api == Api::UnregisterFromNetwork;
    if (!deregisters && !command.Has(CmdOpt::PacketContext)) return nullptr;
    if (deregisters) {
        DebugPrint("SendRILCmdHandleRsp: Fake a OK while +COPS=2 timed out!");
        m_recoveries = 0;
    }
    m_finalOwed = {.wait = platform::Deadline(0ms)};
    return MakeOk();
}

// Finds out whether the modem is alive, and waits until the line is in step again. What comes before that is the rest
// of the given-up reply, which only a command that is sent once completes with; any other is sent again. A restart
// that the modem announces meanwhile answers the command, which then is not sent again.
CSender::Recovery CSender::Recover(const CCommand& command, bool sentSecondPart, int& resendsLeft) {
    Resync resync = Probe(sentSecondPart, command.Has(CmdOpt::Unlogged));
    Recovery recovery{.inStep = resync.inStep};
    if (resync.restart) {
        recovery.lateReply = std::move(resync.restart);
        recovery.restarted = true;
        return recovery;
    }
    if (!recovery.inStep) return recovery;
    // What is not sent again does not count as recovered.
    if (command.IsSentOnce()) {
        recovery.lateReply = OwnLateReply(command, resync.before, sentSecondPart);
        return recovery;
    }
    const bool recovers = m_recoveries++ < kMaxRecoveries;
    resendsLeft = recovers ? kResendsAfterRecovery : 0;
    if (!recovers) SignalCriticalError(CriticalError::ModemSilent, "comhand");
    return recovery;
}

// "aT" has no information line and is answered at once. A modem that is reading a PDU takes nothing but ESC, which
// may get no answer of its own, so "aT" follows it. Once some answer has come, the marker tells where the line is.
CSender::Resync CSender::Probe(bool escape, bool unlogged) {
    m_replySlot.NoteProbeWritten();
    if (m_port.WriteCmdSplitAtCR(escape ? "\x1B\raT\r" : "aT\r", unlogged)) {
        if (escape) ReportEvent(EventClass::Traffic, EventCode::CommandSent, "<esc>\r");
        ReportEvent(EventClass::Traffic, EventCode::CommandSent, "AT\r");
    }
    Resync resync;
    if (auto first = TakeLate(kProbeTimeout, resync)) {
        resync.before.push_back(std::move(*first));
        return ReadToMarker(std::move(resync));
    }
    if (resync.silent) SignalCriticalError(CriticalError::ModemSilent, "comhand");
    return resync;
}

// The one place where the line comes back in step. What comes before the marker's answer is owed to what was written
// before the marker; a modem answers in order, so this holds whatever the delays. A marker that is left unanswered
// counts as an unanswered probe.
CSender::Resync CSender::ReadToMarker(Resync resync) {
    m_replySlot.AwaitMarker();
    if (m_port.WriteCmdSplitAtCR(kStepMarker, false))
        ReportEvent(EventClass::Traffic, EventCode::CommandSent, kStepMarker);
    const platform::Deadline answered(kProbeTimeout);
    while (auto reply = TakeLate(answered.Remaining(), resync)) {
        if (reply->isMarkerAnswer) {
            resync.inStep = true;
            break;
        }
        resync.before.push_back(std::move(*reply));
    }
    if (resync.silent) SignalCriticalError(CriticalError::ModemSilent, "comhand");
    return resync;
}

// The next final result within the time. The announcement of a restart ends the line's debts, and the wait.
std::optional<SlotReply> CSender::TakeLate(Milliseconds timeout, Resync& resync) {
    std::unique_ptr<SlotReply> reply;
    const HRESULT status = m_replySlot.TakeLate(reply, timeout);
    if (Failed(status)) {
        resync.silent = status == Error::TimedOut;
        return std::nullopt;
    }
    if (IsRestart(reply->response)) {
        resync.inStep = true;
        resync.restart = std::make_unique<CResponse>(std::move(reply->response));
        return std::nullopt;
    }
    return std::move(*reply);
}

// A hang-up's own final result follows its call's end at once if it comes at all, and the end of another call
// meanwhile starts that wait again; an excused time-out's late one is not waited for, and where a reply has left it
// in doubt, only the marker tells. Once it is in, or the marker's answer, nothing is awaited.
void CSender::SettleOwedFinal() {
    auto owed = std::exchange(m_finalOwed, std::nullopt);
    if (!owed) return;
    Resync resync;
    bool came = false;
    while (!came && !owed->doubted) {
        const auto reply = TakeLate(owed->wait.Remaining(), resync);
        if (!reply) break;
        came = !(owed->isHangup && reply->response.Is(Result::NoCarrier));
        if (!came) owed->wait = platform::Deadline(kOwedFinalWait);
    }
    if (!came && !resync.restart && !IsQuitSignalled()) (void)ReadToMarker({});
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
