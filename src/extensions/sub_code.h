// What the handlers of the device-specific sub-codes share. They are called with an instance that has access.
#pragma once

#include "core/handler.h"
#include "vantor/extensions.h"

namespace vantor {

inline HRESULT QueueSubCode(CRilInstanceHandle& instance, std::string text, ReplyParser parser = {},
                            CmdOpt options = CmdOpt::None) {
    return QueueCmd(
        instance, {.text = std::move(text), .api = Api::DevSpecific, .options = options, .parser = std::move(parser)});
}

// Gives the caller a request id and, in its turn, a completion, without troubling the modem.
inline HRESULT QueuePlaceholder(CRilInstanceHandle& instance) {
    return QueueSubCode(instance, "AT\r", {}, CmdOpt::NotSent);
}

// A terminated text that takes up the rest of the input, checked for its place in a command.
inline std::optional<std::string> CheckTrailingText(const InputView& rest, Field field) {
    return CheckOutsideField(AsText(rest.Rest()), field);
}

}  // namespace vantor
