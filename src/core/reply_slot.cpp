#include "core/reply_slot.h"

#include "core/event_log.h"

namespace vantor {

void CReplySlot::Await(const CCommand& command) {
    const auto awaited = m_awaited.Lock();
    m_responses.TakeAll();
    *awaited = std::make_shared<SentCommand>(
        SentCommand{command.text, command.api, command.options, command.context, command.onReply});
}

HRESULT CReplySlot::Take(std::unique_ptr<CResponse>& response, Milliseconds timeout) {
    return m_responses.Get(response, timeout);
}

void CReplySlot::StopAwaiting() {
    m_awaited.Store(nullptr);
}

void CReplySlot::PushResponse(const SentCommand& command, CResponse response) {
    auto reply = std::make_unique<CResponse>(std::move(response));
    const platform::DeferredWakeUps afterUnlocking;
    const auto awaited = m_awaited.Lock();
    if (awaited->get() == &command && m_responses.TryPut(reply)) awaited->reset();
}

std::string CReplySlot::Loggable(std::string_view reply) const {
    return HideLateSecrets(reply, m_outOfStep ? LineState::OutOfStep : LineState::InStep);
}

}  // namespace vantor
