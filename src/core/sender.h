#pragma once

#include "core/com_handle.h"
#include "core/reply_slot.h"

namespace vantor {

// The last extended error as its kind in bits 16 to 31 and its number in bits 0 to 15.
enum class ExtendedErrorKind : DWORD { Ext = 1, Cme, Cms, TimeOut };
extern std::atomic<DWORD> g_dwLastExtendedError;
void SetLastExtendedError(ExtendedErrorKind kind, DWORD number);

// Carries a command from the command thread to the modem and back, and recovers from a modem that does not answer.
class CSender {
public:
    CSender(CComHandle& port, CReplySlot& replySlot) : m_port(port), m_replySlot(replySlot) {}

    void SendRILCmdHandleRsp(std::unique_ptr<CCommand> command);

private:
    class Watcher;

    struct Attempt {
        HRESULT status = S_OK;
        std::unique_ptr<CResponse> response;
        bool sentSecondPart = false;
    };

    // What came on the line until it was in step again.
    struct Resync {
        bool inStep = false;                 // the marker's answer is in, or the modem has restarted
        bool silent = false;                 // the modem left the probe or the marker unanswered
        std::vector<SlotReply> before;       // the final results before the marker's answer, in order
        std::unique_ptr<CResponse> restart;  // the modem's announcement that it has restarted
    };

    // What became of the probe after a time-out.
    struct Recovery {
        bool inStep = false;
        // The rest of the given-up reply, where the bytes tell it apart, or the announcement of a restart, which
        // answers the given-up command.
        std::unique_ptr<CResponse> lateReply;
        bool restarted = false;
    };

    // Null at shut-down.
    std::unique_ptr<CResponse> Converse(const CCommand& command);
    Attempt SendAndWait(const CCommand& command);
    void Write(const CCommand& command, std::string_view text);

    void NoteTimeout(const CCommand& command);
    std::unique_ptr<CResponse> ExcuseTimeout(const CCommand& command);
    Recovery Recover(const CCommand& command, bool sentSecondPart, int& resendsLeft);
    Resync Probe(bool escape, bool unlogged);
    Resync ReadToMarker(Resync resync);
    [[nodiscard]] std::optional<SlotReply> TakeLate(Milliseconds timeout, Resync& resync);
    void SettleOwedFinal();
    std::unique_ptr<CResponse> GiveUp(const CCommand& command, bool inStep);
    void ApplyInterruption(const CCommand& command, CResponse& response);

    // The modem owes the last command its final result: a hang-up that its call's end has answered, or a time-out
    // that was answered OK without a probe. Until it has come, or the marker has answered, nothing else is written.
    // A reply that could not be read leaves in doubt whether one is owed, and only the marker tells.
    struct OwedFinal {
        platform::Deadline wait;  // a hang-up's counts from the last end of a call
        bool isHangup = false;
        bool doubted = false;
    };

    CComHandle& m_port;
    CReplySlot& m_replySlot;
    DWORD m_recoveries = 0;  // time-outs in a row after which the modem answered the probe
    std::atomic<bool> m_interruptRequested = false;
    std::optional<OwedFinal> m_finalOwed;
};

}  // namespace vantor
