#pragma once

#include <deque>

#include "host/connection.h"
#include "host/simulated_radio.h"

namespace vantor::host {

// The words of a command that have not been read yet.
class Arguments {
public:
    explicit Arguments(std::string_view text) : m_rest(text) {}

    // These fail, naming `what`, when it is missing or malformed.
    std::string_view Word(std::string_view what);
    DWORD Number(std::string_view what);
    std::string_view Rest(std::string_view what);

    [[nodiscard]] bool Take(std::string_view words);
    [[nodiscard]] bool AtEnd();

private:
    std::string_view m_rest;
};

// Carries out the user's commands, and prints what the driver has to say.
class Shell {
public:
    // `radio` is null in front of a real modem.
    Shell(SimulatedRadio* radio, bool trace);

    // Throws Failure.
    void Execute(std::string_view line);

    void Print(std::string_view line);
    // The request's data; a request that does not end in OK is a Failure.
    Blob Request(Ioctl code, const std::optional<Blob>& input = std::nullopt);
    // Waits for a notification with that text among those since the last one that was awaited.
    void Await(std::string_view text);

    Connection& Driver() { return m_connection; }
    SimulatedRadio& Radio();

private:
    void OnNotification(Notify code, const Blob& data);

    SimulatedRadio* m_radio;
    Guarded<std::deque<std::string>> m_notifications;
    Event m_notified;
    Connection m_connection;
};

struct Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view help;
    void (*run)(Shell& shell, Arguments& arguments);
};

extern const std::span<const Command> kCommands;

}  // namespace vantor::host
