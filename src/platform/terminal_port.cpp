#include "platform/terminal_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>

namespace platform {
namespace {

constexpr int kNoTimeout = -1;
constexpr int kOpenFlags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;

struct Speed {
    std::uint32_t baudRate;
    speed_t code;
};

constexpr Speed kSpeeds[] = {
    {1200, B1200},   {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool MakeRaw(const FileDescriptor& terminal) {
    termios mode{};
    if (tcgetattr(terminal.Get(), &mode) != 0) return false;
    cfmakeraw(&mode);
    mode.c_cflag |= CLOCAL | CREAD;
    return tcsetattr(terminal.Get(), TCSANOW, &mode) == 0;
}

FileDescriptor MakeInterrupter() {
    return FileDescriptor(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
}

// What happened on the descriptor; 0 when the interrupter or the time-out came first.
int Poll(int descriptor, short events, int interrupter, int timeout = kNoTimeout) {
    std::array<pollfd, 2> watched{{{descriptor, events, 0}, {interrupter, POLLIN, 0}}};
    while (poll(watched.data(), watched.size(), timeout) < 0 && errno == EINTR) continue;
    return watched[1].revents ? 0 : watched[0].revents;
}

std::optional<std::size_t> Transferred(ssize_t result) {
    if (result >= 0) return result;
    if (errno == EAGAIN || errno == EINTR) return 0;
    return std::nullopt;
}

class TerminalPort final : public SerialPort {
public:
    TerminalPort(FileDescriptor terminal, FileDescriptor interrupter)
        : m_terminal(std::move(terminal)), m_interrupter(std::move(interrupter)) {}

    [[nodiscard]] LineSettings Settings() const override { return m_settings; }

    bool Apply(const LineSettings& settings) override {
        const auto* speed = std::ranges::find(kSpeeds, settings.baudRate, &Speed::baudRate);
        termios mode{};
        if (speed == std::end(kSpeeds) || tcgetattr(m_terminal.Get(), &mode) != 0) return false;
        cfsetspeed(&mode, speed->code);
        mode.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
        mode.c_cflag |= settings.dataBits == 7 ? CS7 : CS8;
        if (settings.parity) mode.c_cflag |= PARENB;
        if (settings.stopBits == 2) mode.c_cflag |= CSTOPB;
        if (settings.flags & LineSettings::kRtsHandshake) mode.c_cflag |= CRTSCTS;
        if (tcsetattr(m_terminal.Get(), TCSANOW, &mode) != 0) return false;
        m_settings = settings;
        return true;
    }

    bool RaiseDtr() override {
        const int dtr = TIOCM_DTR;
        return ioctl(m_terminal.Get(), TIOCMBIS, &dtr) == 0 || errno == ENOTTY || errno == EINVAL;  // a pty has none
    }

    [[nodiscard]] bool HasCarrier() const override {
        int lines = 0;
        return ioctl(m_terminal.Get(), TIOCMGET, &lines) == 0 && (lines & TIOCM_CAR);
    }

    void ClearBreak() override { ioctl(m_terminal.Get(), TIOCCBRK); }

    [[nodiscard]] std::uint32_t EventMask() const override { return m_mask; }

    void SetEventMask(std::uint32_t mask) override {
        const std::scoped_lock lock(m_waitLock);
        m_mask = mask;
        if (std::exchange(m_waiting, false)) eventfd_write(m_interrupter.Get(), 1);
    }

    std::uint32_t WaitForEvents() override {
        if (!BeginWait()) return 0;
        // A line whose other end has gone polls as ready for ever: report that once, then leave it out.
        const int happened = Poll(m_otherEndGone ? -1 : m_terminal.Get(), POLLIN, m_interrupter.Get());
        if (!EndWait()) return 0;
        if (happened & (POLLHUP | POLLERR | POLLNVAL)) m_otherEndGone = true;
        return (happened & POLLIN ? CommEvent::Received : 0) | (m_otherEndGone ? CommEvent::CarrierChanged : 0);
    }

    std::optional<std::size_t> Read(std::span<char> buffer) override {
        const auto count = Transferred(read(m_terminal.Get(), buffer.data(), buffer.size()));
        if (!count) m_otherEndGone = true;
        return count;
    }

    std::optional<std::size_t> Write(std::string_view bytes) override {
        const auto count = Transferred(write(m_terminal.Get(), bytes.data(), bytes.size()));
        if (count != 0U) return count;
        Poll(m_terminal.Get(), POLLOUT, -1, static_cast<int>(m_writeTimeout.count()));
        return Transferred(write(m_terminal.Get(), bytes.data(), bytes.size()));
    }

private:
    bool BeginWait() {
        const std::scoped_lock lock(m_waitLock);
        return m_waiting = m_mask != 0;
    }

    // False when the wait was interrupted.
    bool EndWait() {
        const std::scoped_lock lock(m_waitLock);
        if (std::exchange(m_waiting, false)) return true;
        eventfd_t interruptions = 0;
        eventfd_read(m_interrupter.Get(), &interruptions);
        return false;
    }

    FileDescriptor m_terminal;
    FileDescriptor m_interrupter;
    LineSettings m_settings;
    std::atomic<std::uint32_t> m_mask = 0;
    std::mutex m_waitLock;
    bool m_waiting = false;
    bool m_otherEndGone = false;  // known to the reading thread only
};

}  // namespace

std::unique_ptr<SerialPort> OpenTerminalPort(const std::string& path) {
    FileDescriptor terminal(open(path.c_str(), kOpenFlags));
    FileDescriptor interrupter = MakeInterrupter();
    if (!terminal || !interrupter || !MakeRaw(terminal)) return nullptr;
    return std::make_unique<TerminalPort>(std::move(terminal), std::move(interrupter));
}

namespace model {

PseudoTerminal::PseudoTerminal() : m_master(posix_openpt(kOpenFlags)), m_stop(MakeInterrupter()) {
    std::array<char, 64> path{};
    if (m_master && unlockpt(m_master.Get()) == 0 && ptsname_r(m_master.Get(), path.data(), path.size()) == 0) {
        m_path = path.data();
        m_keptOpen = FileDescriptor(open(m_path.c_str(), kOpenFlags));
    }
    if (!m_keptOpen || !m_stop || !MakeRaw(m_keptOpen)) throw std::system_error(errno, std::generic_category(), "pty");
}

std::string PseudoTerminal::Receive() {
    std::array<char, 4096> buffer;
    while (Poll(m_master.Get(), POLLIN, m_stop.Get())) {
        const auto count = Transferred(read(m_master.Get(), buffer.data(), buffer.size()));
        if (count != 0U) return {buffer.data(), count.value_or(0)};
    }
    return {};
}

void PseudoTerminal::Send(std::string_view bytes) {
    while (const auto count = Transferred(write(m_master.Get(), bytes.data(), bytes.size()))) {
        bytes.remove_prefix(*count);
        if (bytes.empty() || !Poll(m_master.Get(), POLLOUT, m_stop.Get())) return;
    }
}

void PseudoTerminal::Stop() {
    eventfd_write(m_stop.Get(), 1);
}

}  // namespace model

}  // namespace platform
