#include "core/reply_slot.h"

#include "core/event_log.h"
#include "core/line.h"

namespace vantor {

SentCommand SentCopyOf(const CCommand& command) {
    return {command.text, command.api, command.options, command.context, command.onReply, command.Kind().codeChange};
}

void CReplySlot::Await(const CCommand& command) {
    const auto awaited = m_awaited.Lock();
    m_responses.TakeAll();
    *awaited = {std::make_shared<SentCommand>(SentCopyOf(command))};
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

void CReplySlot::AwaitMarker() {
    const auto awaited = m_awaited.Lock();
    if (!awaited->command) {
        *awaited = {.command = std::make_shared<SentCommand>(SentCommand{.text = std::string(kStepMarker)}),
                    .probeWritten = true};
    }
    awaited->givenUp = true;
    awaited->markerWritten = true;
}

HRESULT CReplySlot::TakeLate(std::unique_ptr<SlotReply>& reply, Milliseconds timeout) {
    return m_responses.Get(reply, timeout);
}

bool CReplySlot::NoteLineSetAside(std::string_view line) {
    const auto awaited = m_awaited.Lock();
    if (awaited->markerWritten && Line(line).body.starts_with(kStepMarkerAnswer)) {
        // The marker's answer goes with the marker, not through the given-up command's rules.
        const CmdOpt secrecy = awaited->command->Has(CmdOpt::Unlogged) ? CmdOpt::Unlogged : CmdOpt{};
        SentCommand marker{.text = std::string(kStepMarker), .options = secrecy};
        awaited->command = std::make_shared<SentCommand>(std::move(marker));
        awaited->markerLineSeen = true;
        return false;
    }
    // Only a line of the command's own tells that the next final result is not the probe's: another, such as a report
    // that no table knows, may come at any time.
    if (awaited->givenUp && BeginsWithItsOwnLine(awaited->command->text, line)) awaited->lineSinceTimeout = true;
    return true;
}

bool CReplySlot::IsOwnFinal(const SentCommand& command) {
    const auto awaited = m_awaited.Lock();
    if (awaited->command.get() != &command || awaited->markerLineSeen) return false;
    if (!awaited->givenUp) return true;
    return !awaited->ownFinalCame && (!awaited->probeWritten || awaited->lineSinceTimeout);
}

void CReplySlot::PushResponse(const SentCommand& command, CResponse response, bool isOwn) {
    const platform::DeferredWakeUps afterUnlocking;
    const auto awaited = m_awaited.Lock();
    if (awaited->command.get() != &command) return;
    const bool isMarkerAnswer = awaited->markerLineSeen;
    awaited->lineSinceTimeout = false;
    const bool callEnded = OwesFinalAfter(command.api, response);
    if (isOwn && !callEnded) awaited->ownFinalCame = true;
    auto reply = std::make_unique<SlotReply>(SlotReply{std::move(response), isOwn, isMarkerAnswer});
    if (!m_responses.TryPut(reply)) return;
    // A hang-up stays awaited after the end of a call, for its own final result.
    if (isMarkerAnswer || !(awaited->givenUp || callEnded)) *awaited = {};
}

std::string CReplySlot::Loggable(std::string_view reply) const {
    return HideLateSecrets(reply, m_outOfStep ? LineState::OutOfStep : LineState::InStep);
}

}  // namespace vantor
