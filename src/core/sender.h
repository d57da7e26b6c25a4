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

    // What became of the probe after a time-out.
    struct Recovery {
        bool inStep = false;                   // its own answer is in
        bool silent = false;                   // no answer came
        std::unique_ptr<CResponse> lateReply;  // the rest of the given-up reply, where the bytes tell it apart
    };

    // Null at shut-down.
    std::unique_ptr<CResponse> Converse(const CCommand& command);
    Attempt SendAndWait(const CCommand& command);
    void Write(const CCommand& command, std::string_view text);

    void NoteTimeout(const CCommand& command);
    std::unique_ptr<CResponse> ExcuseTimeout(const CCommand& command);
    Recovery Recover(const CCommand& command, bool sentSecondPart, int& resendsLeft);
    Recovery Probe(bool escape, bool unlogged);
    Recovery AwaitProbeAnswer(bool escaped);
    void SettleExcusedTimeout();
    void SettleOwedFinal();
    std::unique_ptr<CResponse> GiveUp(const CCommand& command, bool inStep);
    void ApplyInterruption(const CCommand& command, CResponse& response);

    CComHandle& m_port;
    CReplySlot& m_replySlot;
    DWORD m_recoveries = 0;  // time-outs in a row after which the modem answered the probe
    std::atomic<bool> m_interruptRequested = false;
    std::optional<platform::Deadline> m_finalOwed;  // by the modem, to a hang-up that its call's end has answered
    bool m_stepOwed = false;                        // a time-out was answered OK without a probe
};

}  // namespace vantor
