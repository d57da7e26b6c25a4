#pragma once

#include "core/response.h"
#include "core/util/queues.h"

namespace vantor {

// What the response thread may know of the command that the command thread has sent.
struct SentCommand {
    [[nodiscard]] bool Has(CmdOpt wanted) const { return HasAny(options, wanted); }

    std::string text;
    Api api;
    CmdOpt options;
    DWORD context;
    ReplyWatcher onReply;
    std::optional<SimCodeChange> codeChange;
    // Its reply has been taken, and the modem owes only its final result.
    bool owesFinalOnly = false;
};

// A hang-up is answered by the end of its call, and its own final result is still to come.
[[nodiscard]] inline bool OwesFinalAfter(Api api, const CResponse& reply) {
    return api == Api::Hangup && reply.Is(Result::NoCarrier);
}

// A final result, and whether it is certainly the rest of the reply of a command that has timed out: it came before
// the probe was written, or behind a line that came after the time-out, which the probe's answer never has.
struct SlotReply {
    CResponse response;
    bool isRestOfReply = false;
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
    // then the probe's answer. The command stays awaited and every final result is handed over, until StopAwaiting.
    void GiveUp();
    void NoteProbeWritten();
    [[nodiscard]] HRESULT TakeLate(std::unique_ptr<SlotReply>& reply, Milliseconds timeout);

    // For the response thread. Null while no reply is awaited.
    [[nodiscard]] std::shared_ptr<const SentCommand> Awaited() const { return m_awaited.Load().command; }
    // A line has been set aside as part of the awaited reply.
    void NoteLineSetAside();
    // Ends the wait, unless the command was given up; a hang-up that its call's end answers stays awaited for its own
    // final result. The response is dropped if that wait is over already, so that it cannot answer the next command.
    void PushResponse(const SentCommand& command, CResponse response);

    // An answer that outlives its command's probe may turn up inside another command's reply.
    [[nodiscard]] std::string Loggable(std::string_view reply) const;

private:
    struct Awaiting {
        std::shared_ptr<const SentCommand> command;
        bool givenUp = false;
        bool probeWritten = false;
        bool lineSinceTimeout = false;  // since the time-out, and since the last final result
    };

    Guarded<Awaiting> m_awaited;
    CResponseQueue m_responses;
    std::atomic<bool> m_outOfStep = false;
};

}  // namespace vantor
