#include "extensions/raw_command.h"

#include "core/workers.h"
#include "extensions/sub_code.h"

namespace vantor {
namespace {

constexpr std::size_t kTextCapacity = 260;
constexpr Milliseconds kTimeout = 60s;
constexpr Milliseconds kTimeToDeactivate = 3s;
constexpr DWORD kLastContext = 3;

HRESULT ParseRawATReply(Cursor reply, Blob& result) {
    result = Blob::OfArray(reply.Rest()).Append('\0');
    return S_OK;
}

}  // namespace

// The one text from outside that goes to the modem unchecked.
HRESULT SendRawCommand(CRilInstanceHandle& instance, InputView input) {
    std::string text;
    if (!input.First(kTextCapacity).ReadTerminated(text)) return E_INVALIDARG;

    CommandSpec command{.text = std::move(text), .api = Api::DevSpecific, .parser = ParseRawATReply};
    if (GetRegistryBOOL(Key::Driver, "EATCmdToolWhenRadioOFF")) {
        command.options = CmdOpt::WhileRadioOff;
    } else {
        command.timeout = kTimeout;
    }
    return QueueCmd(instance, std::move(command));
}

}  // namespace vantor
