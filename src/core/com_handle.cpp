/*
 * Opens the modem's serial port, sets its line up, and carries commands out and events and replies
 * in. OpenPort must succeed before ConfigurePort, which sets the write timeout and event mask that
 * writing and waiting rely on. ClosePort does not release the port: it sets the closing event and
 * clears the mask, which ends the wait for events, cuts short the pauses between pieces and keeps
 * the mask from being restored.
 */
#include "core/com_handle.h"

#include "core/at_traffic.h"
#include "core/critical_error.h"
#include "core/util/settings.h"
#include "core/util/strings.h"

namespace vantor {
namespace {

using platform::LineSettings;
namespace CommEvent = platform::CommEvent;

constexpr DWORD kCommMask = CommEvent::Received | CommEvent::CarrierChanged | CommEvent::Break | CommEvent::LineError;
constexpr DWORD kLineFlags = LineSettings::kBinary | LineSettings::kCheckParity | LineSettings::kCtsFlowControl |
                             LineSettings::kDtrEnabled | LineSettings::kContinueAfterXoff | LineSettings::kRtsHandshake;
constexpr std::string_view kSetUpArgument = "\x81";

constexpr Milliseconds kWriteTimeout = 100ms;
constexpr Milliseconds kLongestStall = 5s;
constexpr Milliseconds kPauseBetweenPieces = 50ms;

DWORD Setting(std::string_view name, DWORD builtIn) {
    return GetRegistryDWORD(Key::Platform, name).value_or(builtIn);
}

}  // namespace

CComHandle::CComHandle() : m_baudRate(Setting("BaudRate", 115200)), m_maxTimeouts(Setting("MaxTimeouts", 10)) {}

bool CComHandle::OpenPort() {
    constexpr std::size_t kNameCapacity = 6;
    const std::string name = WideToAnsi(GetRegistryString(Key::Platform, "ComPort", kNameCapacity).value_or(u"COM6:"));
    const DWORD maxAttempts = Setting("MaxOpenAttempts", 3);
    const Milliseconds delay{Setting("OpenTimeout", 1000)};

    // MaxOpenAttempts counts the first try, which is made even when the setting is 0. With 3,
    // there are at most two sleeps.
    for (DWORD attempt = 1; !(m_port = platform::SerialPort::Open(name)) && attempt < maxAttempts; ++attempt) {
        platform::Sleep(delay);
    }
    if (m_port && !SetupDCB()) m_port.reset();
    return m_port != nullptr;
}

bool CComHandle::SetupDCB() {
    // The reserved flags go back as they were read, since Apply is given the whole flag word.
    const DWORD kept = m_port->Settings().flags & LineSettings::kReservedFlags;
    return m_port->Apply({.baudRate = m_baudRate, .flags = kept | kLineFlags}) && m_port->RaiseDtr();
}

bool CComHandle::ConfigurePort() {
    if (!m_port || !SetupDCB()) return false;
    m_port->SetWriteTimeout(kWriteTimeout);
    m_port->SetEventMask(kCommMask);
    IOControl(platform::PortControl::SetUp, kSetUpArgument);
    return true;
}

void CComHandle::ClosePort() {
    const std::scoped_lock lock(m_maskLock);
    // Set under the lock that RestoreCommMask takes, so that no restore can follow and undo the
    // cleared mask.
    m_closing.Set();
    if (m_port) m_port->SetEventMask(0);
}

DWORD CComHandle::WaitCommEvent() {
    return m_port ? m_port->WaitForEvents() : 0;
}

void CComHandle::RestoreCommMask() {
    const std::scoped_lock lock(m_maskLock);
    if (m_port && !m_closing.IsSet() && m_port->EventMask() != kCommMask) m_port->SetEventMask(kCommMask);
}

void CComHandle::ClearError() {
    if (m_port) m_port->ClearErrors();
}

void CComHandle::ClearBreak() {
    if (m_port) m_port->ClearBreak();
}

std::size_t CComHandle::Read(std::span<char> buffer) {
    return m_port ? m_port->Read(buffer).value_or(0) : 0;
}

bool CComHandle::WriteCmd(std::string_view text, bool unlogged) {
    if (!m_port) return false;
    NotifyATTraffic(text, Direction::Sent, unlogged);
    for (Milliseconds stalled{0}; !text.empty();) {
        const auto written = m_port->Write(text);
        // Each write that takes nothing counts as 100 ms, so 50 in a row reach the limit of 5 s.
        // Any byte taken starts the count again.
        stalled = written == 0U ? stalled + kWriteTimeout : Milliseconds{0};
        // A failed write ends the command at once. While the port is closing, sending goes on as
        // long as bytes are taken, and the first empty write ends it.
        if (!written || stalled >= kLongestStall || (*written == 0 && m_closing.IsSet())) return false;
        text.remove_prefix(*written);
    }
    return true;
}

bool CComHandle::WriteCmdSplitAtCR(std::string_view text, bool unlogged) {
    while (true) {
        // The CR stays with its piece. Without one, the length runs past the end and substr cuts
        // it to the rest. "ATZ\rATE0\r" goes out as two pieces with one pause.
        const std::string_view piece = text.substr(0, std::min(text.find('\r'), text.size()) + 1);
        if (!WriteCmd(piece, unlogged)) return false;
        text.remove_prefix(piece.size());
        if (text.empty()) return true;
        if (m_closing.Wait(kPauseBetweenPieces)) return false;
    }
}

void CComHandle::IOControl(platform::PortControl code, std::string_view input) {
    if (m_port) m_port->IoControl(code, input);
}

void CComHandle::CountTimeout(bool timedOut) {
    m_consecutiveTimeouts = timedOut ? m_consecutiveTimeouts + 1 : 0;
    // One answered command clears the count, so with a limit of 10 the tenth silent one in a row
    // signals, as does each further one.
    if (timedOut && m_consecutiveTimeouts >= m_maxTimeouts) SignalCriticalError(CriticalError::ModemSilent, "comhand");
}

PortStatistics CComHandle::GetTrafficRates() {
    return {.params = PortStatistics::kReadRate | PortStatistics::kWriteRate};
}

bool CComHandle::SetOwner(const void* token) {
    // A failed exchange overwrites the expected value, so that has to be a variable.
    const void* nobody = nullptr;
    return m_owner.compare_exchange_strong(nobody, token);
}

void CComHandle::ClearOwner(const void* token) {
    // A token that is not the owner's changes nothing, so a guard whose Acquire failed cannot end
    // another's ownership.
    m_owner.compare_exchange_strong(token, nullptr);
}

}  // namespace vantor
