#include "extensions/raw_command.h"

#include "core/workers.h"
#include "extensions/sub_code.h"
#include "services/data/context_state.h"

namespace vantor {
namespace {

constexpr std::size_t kTextCapacity = 260;
constexpr Milliseconds kTimeout = 60s;
constexpr Milliseconds kTimeToDeactivate = 3s;
constexpr DWORD kLastContext = 3;

// Empty when no context is active.
std::string DeactivationCommand(DWORD activeContexts) {
    std::string text;
    for (DWORD context = 1; context <= kLastContext; ++context) {
        if (!HasAll(activeContexts, 1U << (context - 1))) continue;
        text += Format("%s+CGACT=0,%u", text.empty() ? "AT" : ";", context);
    }
    return text.empty() ? text : text + '\r';
}

// The modem's test 8 needs the packet contexts down, and they must stay so until the SIM starts up again.
void PrepareForTest8() {
    DebugPrint("detect AT@test=8");
    const bool enabled = GetRegistryBOOL(Key::Driver, "EnableTest8Workaround");
    DebugPrint("ENABLE_WORKAROUND_FOR_TEST8: %s ", enabled ? "enable" : "disable");
    const std::string text = DeactivationCommand(g_dwActivePDPMask);
    if (!enabled || text.empty()) return;

    DebugPrint("ENABLE_WORKAROUND_FOR_TEST8.use workaround");
    g_fTest8Workaround = true;
    DebugPrint("ENABLE_WORKAROUND_FOR_TEST8.fakeATcmd:%hs ", text);
    QueueCmdIgnoreRsp({.text = text, .api = Api::Urgent, .timeout = kTimeout}, kForever);
    SleepUnlessQuit(kTimeToDeactivate);
}

HRESULT ParseRawATReply(Cursor reply, Blob& result) {
    result = Blob::OfArray(reply.Rest()).Append('\0');
    return S_OK;
}

}  // namespace

// The one text from outside that goes to the modem unchecked. Like any command, it is unlogged if it carries a code.
HRESULT SendRawCommand(CRilInstanceHandle& instance, InputView input) {
    std::string text;
    if (!input.First(kTextCapacity).ReadTerminated(text)) return E_INVALIDARG;
    if (text.starts_with("AT@test=8\r")) PrepareForTest8();

    CommandSpec command{.text = std::move(text), .api = Api::DevSpecific, .parser = ParseRawATReply};
    if (GetRegistryBOOL(Key::Driver, "EATCmdToolWhenRadioOFF")) {
        command.options |= CmdOpt::WhileRadioOff;
    } else {
        command.timeout = kTimeout;
    }
    return QueueCmd(instance, std::move(command));
}

}  // namespace vantor
