// vantor-host: loads the driver, opens one client, and takes commands from a script or from the terminal.
#include <editline/readline.h>

#include <CLI/CLI.hpp>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/util/format.h"
#include "host/shell.h"
#include "platform/registry.h"

namespace vantor::host {
namespace {

struct Options {
    std::string modem;
    std::string registry;
    std::string script;
    bool trace = false;
};

// A registry file is kept from run to run; a new one, or none, starts from the settings that a phone ships with.
void SetUpRegistry(const std::string& file) {
    const bool isNew = file.empty() || !std::filesystem::exists(file);
    if (file.empty()) {
        unsetenv("VANTOR_REGISTRY");
    } else {
        setenv("VANTOR_REGISTRY", file.c_str(), 1);
    }
    if (const auto error = platform::registry::LoadError()) throw Failure(*error);
    if (!isNew) return;

    const auto defaults = std::filesystem::read_symlink("/proc/self/exe").replace_filename("default.reg");
    std::ostringstream text;
    if (!(text << std::ifstream(defaults).rdbuf())) throw Failure(defaults.string() + ": cannot be read");
    if (const auto error = platform::model::ImportRegistry(text.str())) throw Failure(defaults.string() + ":" + *error);
}

bool IsCommand(std::string_view line) {
    Arguments words(line);
    return !words.AtEnd() && !words.Word("").starts_with('#');
}

void RunScript(Shell& shell, std::istream& script, const std::string& name) {
    int number = 1;
    for (std::string line; std::getline(script, line) && !Arguments(line).Take("quit"); ++number) {
        if (!IsCommand(line)) continue;
        shell.Print("> " + line);
        try {
            shell.Execute(line);
        } catch (const Failure& failure) {
            throw Failure(Format("%s:%d: %s", name, number, failure.what()));
        }
    }
}

void Converse(Shell& shell) {
    shell.Print("Vantor is running. Start with 'radio on', or ask for 'help'.");
    while (const std::unique_ptr<char, void (*)(void*)> line{readline("> "), std::free}) {
        if (Arguments(line.get()).Take("quit")) return;
        if (!IsCommand(line.get())) continue;
        add_history(line.get());
        shell.Execute(Format("try %s", line.get()));
    }
}

void Run(const Options& options) {
    SetUpRegistry(options.registry);
    std::optional<SimulatedRadio> radio;
    const std::string port = options.modem.empty() ? radio.emplace().Path() : options.modem;
    if (!platform::OpenTerminalPort(port)) throw Failure(port + ": cannot be opened as a serial port");
    setenv("VANTOR_MODEM", port.c_str(), 1);

    Shell shell(radio ? &*radio : nullptr, options.trace);
    if (!options.script.empty()) {
        std::ifstream script(options.script);
        RunScript(shell, script, options.script);
    } else if (isatty(STDIN_FILENO)) {
        Converse(shell);
    } else {
        RunScript(shell, std::cin, "stdin");
    }
}

}  // namespace
}  // namespace vantor::host

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "");
    vantor::host::Options options;
    CLI::App app("Runs the Vantor driver with one client.");
    app.add_option("--modem", options.modem, "The modem's tty; without it, a simulated modem")->type_name("TTY");
    app.add_option("--registry", options.registry, "Keep the registry in this file")->type_name("FILE");
    app.add_flag("--trace", options.trace, "Show the AT traffic");
    app.add_option("script", options.script, "Commands to run, one a line")->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    try {
        vantor::host::Run(options);
    } catch (const std::exception& error) {
        std::cerr << "vantor-host: " << error.what() << '\n';
        return 1;
    }
}
