#include "core/reply_slot.h"

#include "core/event_log.h"

namespace vantor {

void CReplySlot::Await(const CCommand& command) {
    const auto awaited = m_awaited.Lock();
    m_responses.TakeAll();
    *awaited = {std::make_shared<SentCommand>(SentCommand{command.text, command.api, command.options, command.context,
                                                          command.onReply, command.Kind().codeChange})};
}

HRESULT CReplySlot::Take(std::unique_ptr<CResponse>& response, Milliseconds timeout) {
    std::unique_ptr<SlotReply> reply;
    const HRESULT status = m_responses.Get(reply, timeout);
    response = reply ? std::make_unique<CResponse>(std::move(reply->response)) : nullptr;
    return status;
}

void CReplySlot::StopAwaiting() {
    m_awaited.Store({});
}

void CReplySlot::GiveUp() {
    m_outOfStep = true;
    const auto awaited = m_awaited.Lock();
    if (awaited->command) *awaited = {awaited->command, true};
}

void CReplySlot::NoteProbeWritten() {
    m_awaited.Lock()->probeWritten = true;
}

HRESULT CReplySlot::TakeLate(std::unique_ptr<SlotReply>& reply, Milliseconds timeout) {
    return m_responses.Get(reply, timeout);
}

void CReplySlot::NoteLineSetAside() {
    const auto awaited = m_awaited.Lock();
    if (awaited->givenUp) awaited->lineSinceTimeout = true;
}

void CReplySlot::PushResponse(const SentCommand& command, CResponse response) {
    const platform::DeferredWakeUps afterUnlocking;
    const auto awaited = m_awaited.Lock();
    if (awaited->command.get() != &command) return;
    const bool behindLateLine = std::exchange(awaited->lineSinceTimeout, false);
    const bool isRestOfReply = !awaited->probeWritten || behindLateLine;
    const bool owesFinal = OwesFinalAfter(command.api, response) && !command.owesFinalOnly;
    auto reply = std::make_unique<SlotReply>(SlotReply{std::move(response), awaited->givenUp && isRestOfReply});
    if (!m_responses.TryPut(reply) || awaited->givenUp) return;
    if (owesFinal) {
        SentCommand rest = command;
        rest.owesFinalOnly = true;
        awaited->command = std::make_shared<SentCommand>(std::move(rest));
    } else {
        awaited->command.reset();
    }
}

std::string CReplySlot::Loggable(std::string_view reply) const {
    return HideLateSecrets(reply, m_outOfStep ? LineState::OutOfStep : LineState::InStep);
}

}  // namespace vantor
