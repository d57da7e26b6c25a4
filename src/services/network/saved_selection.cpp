#include "services/network/saved_selection.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"

namespace vantor {

Guarded<NetworkSelection> g_requestedSelection;

namespace {

Guarded<NetworkSelection> g_acceptedSelection;
const StartsAfresh kFreshStart(g_requestedSelection, g_acceptedSelection);

}  // namespace

void KeepAcceptedSelection(NetworkSelection selection) {
    g_acceptedSelection.Store(std::move(selection));
}

bool ResendNetworkSelection() {
    std::string command = g_acceptedSelection.Load().command;
    if (command.empty()) return false;
    QueueCmdIgnoreRsp({.text = std::move(command), .options = CmdOpt::Init, .timeout = g_dwTimeoutCmdInit});
    return true;
}

void RegisterAsSelected() {
    const NetworkSelection selection = g_acceptedSelection.Load();
    std::string command = "AT+COPS=0";
    if (selection.manual) {
        if (!selection.format || selection.operatorText.empty()) return;
        command = Format("AT+COPS=1,%d,\"%s\"", *selection.format, selection.operatorText);
        if (selection.technology) command += Format(",%d", *selection.technology);
    }
    QueueCmdIgnoreRsp({.text = command + "\r", .api = Api::RegisterOnNetwork, .timeout = g_dwTimeoutCmdInit});
}

}  // namespace vantor
