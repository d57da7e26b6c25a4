// What the text of a command tells about how the driver may treat it. Every command is classified by its text when
// it is made, whichever request or task of the driver's makes it, so that no handler can forget a secret.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// An unblocking with a PUK and nothing more sets the code that the SIM is asking for: its PIN after the PUK, PIN2
// after PUK2.
enum class SimCode { Pin, Pin2, AskedFor };

// A change of the SIM's PIN or PIN2 that a command or a dialled service string asks for, or an unblocking of one with
// its PUK.
struct SimCodeChange {
    SimCode code = SimCode::Pin;
    bool unblocks = false;
    std::string newCode;  // empty when the answer does not tell whether the SIM has taken it
};

struct CommandKind {
    // A PIN, PUK, PIN2, unlock code or password: no log and no copy of the traffic may show it.
    bool carriesCode = false;
    // It is never sent a second time on the driver's own account. The SIM may have counted a code whose answer was
    // lost, and three wrong ones block it; a call, a message or a USSD request would reach the network twice.
    bool sentOnce = false;
    std::optional<SimCodeChange> codeChange;
};

// Where the modem starts to read a command line: at its first "AT", in any case, since it also takes the driver's own
// "aT". What comes before it is ignored. The end when there is none.
[[nodiscard]] std::size_t FindCommandPrefix(std::string_view line);

[[nodiscard]] CommandKind ClassifyCommand(std::string_view text);

// The parameters of each set command of that name (such as "+CPMS") in the text, in order, without their quotes: an
// omitted one is empty.
[[nodiscard]] std::vector<std::vector<std::string>> ParametersOfEach(std::string_view text, std::string_view name);

// The phonebook store that the text's last selection ("+CPBS=") names, without its quotes: the modem's once it has
// accepted the whole text. None when the text selects none.
[[nodiscard]] std::optional<std::string> PhonebookStoreSelectedBy(std::string_view text);

// What a copy of the traffic shows of a command that carries a code: the text before its first '=' or before the
// number of a dial, so "AT+CPIN" or "ATD".
[[nodiscard]] std::string_view VerbOf(std::string_view text);

}  // namespace vantor
