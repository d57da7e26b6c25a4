#pragma once

#include "core/reply_slot.h"

namespace vantor {

// Cuts the modem's output into responses, a line at a time, and has each one routed.
//
// A line that is no report and no final result is set aside as part of the awaited reply, or dropped if there is
// none. So a report is seen wherever it stands, also in the middle of a reply, and nothing blocks the buffer.
class CReceivePath {
public:
    // For the response thread, which alone touches the bytes.
    void HandleRxData(std::string_view bytes);

    // For any thread. "Pending" are the bytes that no complete response has consumed.
    [[nodiscard]] bool HasPendingRxData() const { return m_pending == Pending::Some; }
    void DiscardPendingRxData();
    // The next line is dropped unless it is a report, being the rest of a reply that was given up without the modem
    // answering the probe. Once another command has been written, what comes may be its reply, of which nothing may
    // be lost.
    void FilterNextLine() { m_filterNextLine = true; }
    void StopFiltering() { m_filterNextLine = false; }

private:
    enum class Pending { None, Some, Discarded };

    // Each gives the number of bytes that it used; 0 when more are needed.
    std::size_t TakeNext(std::string_view unread);
    std::size_t SkipRestOfLine(std::string_view unread);

    void Deliver(CResponse response, std::string_view text, const SentCommand* awaited);
    void SetAside(std::string_view line, const SentCommand& awaited);
    void DropReplySoFar();

    std::string m_unread;
    std::string m_replySoFar;
    bool m_replyIsUnlogged = false;  // of the lines in m_replySoFar
    bool m_inEndlessLine = false;
    std::atomic<Pending> m_pending = Pending::None;
    std::atomic<bool> m_filterNextLine = false;
};

}  // namespace vantor
