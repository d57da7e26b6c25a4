#include "platform/shell.h"

#include <string>

#include "platform/journal.h"
#include "platform/model.h"

namespace platform {
namespace {

struct Shell {
    void SetReady(bool ready) const {
        for (const Event& event : {apiReady, awake}) ready ? event.Set() : event.Reset();
    }

    Event apiReady = Event::Named("SYSTEM/ShellAPIReady", Event::ManualReset);
    Event awake = Event::Named("All_Awake", Event::ManualReset);
};

ModelState<std::optional<Shell>> g_shell;

Shell RunningShell() {
    const auto shell = g_shell.Lock();
    if (!*shell) shell->emplace().SetReady(true);
    return **shell;
}

}  // namespace

Event ShellReadyEvent() {
    return RunningShell().apiReady;
}

bool IsShellReady() {
    return ShellReadyEvent().IsSet();
}

void ShowMessageBox(std::string_view caption, std::string_view text) {
    journal::Write(journal::Kind::User, std::string(caption).append(": ").append(text));
}

void model::SetShellReady(bool ready) {
    RunningShell().SetReady(ready);
}

}  // namespace platform
