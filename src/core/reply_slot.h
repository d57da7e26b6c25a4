#pragma once

#include "core/response.h"
#include "core/util/queues.h"

namespace vantor {

// What the response thread may know of the command that the command thread has sent.
struct SentCommand {
    [[nodiscard]] bool Has(CmdOpt wanted) const { return HasAny(options, wanted); }

    std::string text;
    Api api = Api::None;
    CmdOpt options{};
    DWORD context = 0;
    ReplyWatcher onReply;
    std::optional<SimCodeChange> codeChange;
};

[[nodiscard]] SentCommand SentCopyOf(const CCommand& command);

// A hang-up is answered by the end of its call, and its own final result is still to come.
[[nodiscard]] inline bool OwesFinalAfter(Api api, const CResponse& reply) {
    return api == Api::Hangup && reply.Is(Result::NoCarrier);
}

// Where the driver cannot know whether a final result is still owed, it writes this. The start-up has set +CMEE=1
// (a modem that has just restarted says 0), and no reply that the driver waits for begins with "+CMEE:", so what comes
// before its information line is owed to earlier commands, and its final result puts the line in step.
inline constexpr std::string_view kStepMarker = "AT+CMEE?\r";
inline constexpr std::string_view kStepMarkerAnswer = "+CMEE: ";

// A final result, and whether it is certainly the awaited command's own, which the rules about a reply have then been
// applied to as it came. Of a command that has timed out, that is the first final result that came before the probe
// was written, or behind a line of the command's own that came after the time-out, which the probe's answer never has.
struct SlotReply {
    CResponse response;
    bool isOwn = false;
    bool isMarkerAnswer = false;
};

using CResponseQueue = CBoundedQueue<SlotReply, 10>;

// Where a reply passes from the response thread to the command thread.
class CReplySlot {
public:
    explicit CReplySlot(const Event& cancel) : m_responses(cancel) {}

    // For the command thread. Await forgets every earlier reply.
    void Await(const CCommand& command);
    [[nodiscard]] HRESULT Take(std::unique_ptr<CResponse>& response, Milliseconds timeout);
    void StopAwaiting();

    // Once the awaited command has timed out, the line is out of step: the rest of its reply may still come, and
    // then the probe's answer. The command stays awaited and every final result is handed over, until the marker's
    // answer or StopAwaiting.
    void GiveUp();
    void NoteProbeWritten();
    // The marker is about to be written. Whatever was awaited stays so, and hands over every final result, until the
    // marker's information line; the final result behind that is the marker's answer, after which nothing is awaited.
    void AwaitMarker();
    [[nodiscard]] HRESULT TakeLate(std::unique_ptr<SlotReply>& reply, Milliseconds timeout);

    // For the response thread. Null while no reply is awaited.
    [[nodiscard]] std::shared_ptr<const SentCommand> Awaited() const { return m_awaited.Load().command; }
    // A line has been set aside as part of the awaited reply. False when it is the marker's information line, which
    // is no line of the awaited command's reply.
    bool NoteLineSetAside(std::string_view line);
    // Whether a final result that comes now is certainly that command's own. Decided as it comes, before it is routed,
    // and handed on with it, whatever the command thread does meanwhile.
    [[nodiscard]] bool IsOwnFinal(const SentCommand& command);
    // Ends the wait, unless the command was given up; a hang-up that its call's end answers stays awaited for its own
    // final result, and is handed every later call end too. The response is dropped if that wait is over already, so
    // that it cannot answer the next command.
    void PushResponse(const SentCommand& command, CResponse response, bool isOwn);

    // An answer that outlives its command's probe may turn up inside another command's reply.
    [[nodiscard]] std::string Loggable(std::string_view reply) const;

private:
    struct Awaiting {
        std::shared_ptr<const SentCommand> command;
        bool givenUp = false;
        bool probeWritten = false;
        bool lineSinceTimeout = false;  // of the command's own, since the time-out and since the last final result
        bool ownFinalCame = false;      // a command has one final result: what follows it is not its own
        bool markerWritten = false;
        bool markerLineSeen = false;
    };

    Guarded<Awaiting> m_awaited;
    CResponseQueue m_responses;
    std::atomic<bool> m_outOfStep = false;
};

}  // namespace vantor
