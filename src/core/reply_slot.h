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
};

using CResponseQueue = CBoundedQueue<CResponse, 10>;

// Where a reply passes from the response thread to the command thread.
class CReplySlot {
public:
    explicit CReplySlot(const Event& cancel) : m_responses(cancel) {}

    // For the command thread. Await forgets every earlier reply.
    void Await(const CCommand& command);
    [[nodiscard]] HRESULT Take(std::unique_ptr<CResponse>& response, Milliseconds timeout);
    void StopAwaiting();

    // For the response thread. Null while no reply is awaited.
    [[nodiscard]] std::shared_ptr<const SentCommand> Awaited() const { return m_awaited.Load(); }
    // Ends the wait. The response is dropped if that wait is over already, so that it cannot answer the next command.
    void PushResponse(const SentCommand& command, CResponse response);

    // Once a command has timed out, any answer may turn up inside another command's reply.
    void NoteTimeout() { m_outOfStep = true; }
    [[nodiscard]] std::string Loggable(std::string_view reply) const;

private:
    Guarded<std::shared_ptr<const SentCommand>> m_awaited;
    CResponseQueue m_responses;
    std::atomic<bool> m_outOfStep = false;
};

}  // namespace vantor
