#include "services/network/saved_selection.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"

namespace vantor {

Guarded<NetworkSelection> g_savedSelection;
const StartsAfresh kFreshStart(g_savedSelection);

bool ResendNetworkSelection() {
    std::string command = g_savedSelection.Load().command;
    if (command.empty()) return false;
    QueueCmdIgnoreRsp({.text = std::move(command), .options = CmdOpt::Init, .timeout = g_dwTimeoutCmdInit});
    return true;
}

void RegisterAsSelected() {
    const NetworkSelection selection = g_savedSelection.Load();
    std::string command = "AT+COPS=0";
    if (selection.manual) {
        if (!selection.format || selection.operatorText.empty()) return;
        command = Format("AT+COPS=1,%d,\"%s\"", *selection.format, selection.operatorText);
        if (selection.technology) command += Format(",%d", *selection.technology);
    }
    QueueCmdIgnoreRsp({.text = command + "\r", .api = Api::RegisterOnNetwork, .timeout = g_dwTimeoutCmdInit});
}

}  // namespace vantor
