#include "host/shell.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/util/format.h"
#include "host/describe.h"
#include "host/names.h"

namespace vantor::host {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr Milliseconds kAwaitTimeout = 90s;
constexpr std::size_t kRememberedNotifications = 200;

}  // namespace

bool Arguments::AtEnd() {
    m_rest.remove_prefix(std::min(m_rest.size(), m_rest.find_first_not_of(kBlanks)));
    return m_rest.empty();
}

bool Arguments::Take(std::string_view words) {
    if (AtEnd() || !m_rest.starts_with(words)) return false;
    if (m_rest.size() > words.size() && !Contains(kBlanks, m_rest.substr(words.size(), 1))) return false;
    m_rest.remove_prefix(words.size());
    return true;
}

std::string_view Arguments::Rest(std::string_view what) {
    if (AtEnd()) throw Failure(Format("%s is missing", what));
    const std::string_view rest = std::exchange(m_rest, {});
    return rest.substr(0, rest.find_last_not_of(kBlanks) + 1);
}

std::string_view Arguments::Word(std::string_view what) {
    const std::string_view rest = Rest(what);
    const std::string_view word = rest.substr(0, rest.find_first_of(kBlanks));
    m_rest = rest.substr(word.size());
    return word;
}

DWORD Arguments::Number(std::string_view what) {
    const std::string_view word = Word(what);
    const bool hex = word.starts_with("0x");
    DWORD number = 0;
    const auto [end, error] = std::from_chars(word.begin() + (hex ? 2 : 0), word.end(), number, hex ? 16 : 10);
    if (error != std::errc{} || end != word.end()) throw Failure(Format("%s cannot be '%s'", what, word));
    return number;
}

Shell::Shell(SimulatedRadio* radio, bool trace)
    : m_radio(radio), m_connection([this](Notify code, const Blob& data) { OnNotification(code, data); }) {
    if (trace) Request(Ioctl::SetDataPortOwner, Blob::Of(TRUE));
}

void Shell::Execute(std::string_view line) {
    Arguments arguments(line);
    const auto command = std::ranges::find_if(kCommands, [&](const Command& c) { return arguments.Take(c.name); });
    if (command == kCommands.end())
        throw Failure(Format("there is no command '%s'; try 'help'", arguments.Rest("a command")));
    if (command->arguments.empty() && !arguments.AtEnd())
        throw Failure(Format("'%s' takes no arguments", command->name));
    command->run(*this, arguments);
}

void Shell::Print(std::string_view line) {
    std::printf("%s\n", std::string(line).c_str());
    std::fflush(stdout);
}

Blob Shell::Request(Ioctl code, const std::optional<Blob>& input) {
    Completion completion = m_connection.Request(code, input);
    if (completion.result != Result::Ok)
        throw Failure(NameOf(code) + ": " + Describe(completion.result, completion.data));
    return std::move(completion.data);
}

void Shell::OnNotification(Notify code, const Blob& data) {
    // The sender and the text have just been shown.
    if (code == Notify::MessageCopy) return;
    const std::string line = Describe(code, data);
    Print("  * " + line);
    const auto notifications = m_notifications.Lock();
    if (notifications->size() == kRememberedNotifications) notifications->pop_front();
    notifications->push_back(line);
    m_notified.Set();
}

void Shell::Await(std::string_view text) {
    const platform::Deadline deadline(kAwaitTimeout);
    do {
        const auto notifications = m_notifications.Lock();
        while (!notifications->empty()) {
            const bool found = Contains(notifications->front(), text);
            notifications->pop_front();
            if (found) return;
        }
    } while (m_notified.Wait(deadline.Remaining()));
    throw Failure(Format("no notification with '%s' has come", text));
}

SimulatedRadio& Shell::Radio() {
    if (!m_radio) throw Failure("the 'sim' commands are for the simulated modem only");
    return *m_radio;
}

}  // namespace vantor::host
