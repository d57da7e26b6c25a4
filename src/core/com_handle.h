#pragma once

#include "core/port_share_gate.h"
#include "platform/serial_port.h"
#include "vantor/requests.h"

namespace vantor {

// The modem port. The response thread waits on it and reads it, the command thread writes to it.
class CComHandle {
public:
    CComHandle();

    // Both are called before any thread uses the port; without them, all that follows fails or does nothing.
    [[nodiscard]] bool OpenPort();
    [[nodiscard]] bool ConfigurePort();
    // Ends the wait for events, now and for good.
    void ClosePort();

    // No events means that the mask was written.
    [[nodiscard]] DWORD WaitCommEvent();
    void RestoreCommMask();
    void ClearError();
    void ClearBreak();
    [[nodiscard]] std::size_t Read(std::span<char> buffer);

    // False when the port fails or the modem stops taking bytes.
    [[nodiscard]] bool WriteCmd(std::string_view text, bool unlogged);
    // With a pause after each CR but the last.
    [[nodiscard]] bool WriteCmdSplitAtCR(std::string_view text, bool unlogged);
    void IOControl(platform::PortControl code, std::string_view input);

    // After each command. MaxTimeouts unanswered ones in a row are a critical error.
    void CountTimeout(bool timedOut);

    // The data of a connection flows on a port of its own, so this one only tells other programs, by the event
    // "RILDrv_DataMode", that there has been a CONNECT. It never carries data itself.
    void EnterDataMode() const { m_dataModeEvent.Set(); }
    void ExitDataMode() const { m_dataModeEvent.Reset(); }
    [[nodiscard]] static bool IsInDataMode() { return false; }
    [[nodiscard]] static PortStatistics GetTrafficRates();

    // For the virtual serial port.
    [[nodiscard]] bool SetOwner(const void* token);
    void ClearOwner(const void* token);
    [[nodiscard]] CPortShareGate& Gate() { return m_gate; }

private:
    [[nodiscard]] bool SetupDCB();

    const DWORD m_baudRate;
    const DWORD m_maxTimeouts;
    DWORD m_consecutiveTimeouts = 0;
    std::unique_ptr<platform::SerialPort> m_port;
    platform::CriticalSection m_maskLock;
    const Event m_closing{Event::ManualReset};
    const Event m_dataModeEvent = Event::Named("RILDrv_DataMode", Event::ManualReset);
    CPortShareGate m_gate{m_closing};
    std::atomic<const void*> m_owner = nullptr;
};

// An open handle of the virtual serial port: the ownership of a port that is in data mode.
class CComOwnerGuard {
public:
    explicit CComOwnerGuard(CComHandle& port) : m_port(port) {}
    ~CComOwnerGuard() { m_port.ClearOwner(this); }
    CComOwnerGuard(const CComOwnerGuard&) = delete;
    CComOwnerGuard& operator=(const CComOwnerGuard&) = delete;

    [[nodiscard]] bool Acquire() { return CComHandle::IsInDataMode() && m_port.SetOwner(this); }

private:
    CComHandle& m_port;
};

}  // namespace vantor
