// The driver with one client, and a modem behind a pty, on the real clock.
#pragma once

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "core/util/basics.h"
#include "platform/terminal_port.h"
#include "platform/thread.h"
#include "platform/unicode.h"
#include "vantor/entry_points.h"
#include "vantor/notifications.h"
#include "vantor/requests.h"

namespace vantor::bench {

inline constexpr std::string_view kQuery = "AT+CSQ\r";
inline constexpr std::string_view kReply = "+CSQ: 20,0\r\n0\r";
// What the driver writes where it must find out whether the line is in step; the start-up has set +CMEE=1.
inline constexpr std::string_view kMarker = "AT+CMEE?\r";
inline constexpr std::string_view kMarkerAnswer = "+CMEE: 1\r\n0\r";

// Answers the signal query and the marker as a modem does, and every other command with OK.
inline std::string AnswerAsAModem(const std::string& command) {
    if (command == kQuery) return std::string(kReply);
    return std::string(command == kMarker ? kMarkerAnswer : "0\r");
}

// Answers each command line, up to its CR, with what it is given for it; an empty answer is none.
class Modem {
public:
    using Answer = std::function<std::string(const std::string& command)>;

    explicit Modem(Answer answer = AnswerAsAModem)
        : m_answer(std::move(answer)), m_thread("modem", [this] {
              std::string command;
              for (std::string bytes; !(bytes = line.Receive()).empty();) {
                  for (const char byte : bytes) {
                      command += byte;
                      if (byte != '\r') continue;
                      if (const std::string reply = m_answer(std::exchange(command, {})); !reply.empty())
                          line.Send(reply);
                  }
              }
          }) {}
    ~Modem() { line.Stop(); }

    platform::model::PseudoTerminal line;

private:
    Answer m_answer;
    platform::Thread m_thread;
};

// A completion or notification as the client fetches it.
struct Fetched {
    RILDRVNOTIFICATION head;
    DWORD firstWord = 0;
};

class Phone {
public:
    explicit Phone(Modem::Answer answer = AnswerAsAModem) : modem(std::move(answer)) {
        platform::model::ConnectModem([this](auto) { return platform::OpenTerminalPort(modem.line.Path()); });
        m_context = RIL_Init(0);
        m_handle = RIL_Open(m_context, 0, 0);
        WCHAR name[64];
        DWORD returned = 0;
        RIL_IOControl(m_handle, Raw(Ioctl::SetupNotificationQueue), u"bench", sizeof u"bench", name, sizeof name,
                      &returned);
        m_queueEvent = Event::OpenExisting(platform::ToUtf8(name));
        AskSignal();
    }
    ~Phone() { RIL_Deinit(m_context); }

    HRESULT Request(Ioctl code) {
        HRESULT id = 0;
        RIL_IOControl(m_handle, Raw(code), nullptr, 0, &id, sizeof id, nullptr);
        return id;
    }

    // Notifications on the way are passed over.
    Fetched Completion(HRESULT id) {
        for (Fetched record = Fetch();; record = Fetch()) {
            if (record.head.requestId == id) return record;
        }
    }

    void AskSignal() { (void)Completion(Request(Ioctl::GetSignalQuality)); }

    Fetched Fetch() {
        struct {
            RILDRVNOTIFICATION head;
            BYTE data[64];
        } record{{.cbSize = sizeof record}};
        m_queueEvent->Wait();
        RIL_IOControl(m_handle, Raw(Ioctl::GetNextNotification), nullptr, 0, &record, sizeof record, nullptr);
        Fetched fetched{record.head};
        std::memcpy(&fetched.firstWord, record.data, sizeof fetched.firstWord);
        return fetched;
    }

    Modem modem;

private:
    void* m_context;
    void* m_handle;
    std::optional<Event> m_queueEvent;
};

}  // namespace vantor::bench
