#include "core/command_thread.h"

#include "core/critical_error.h"
#include "core/driver.h"
#include "core/event_log.h"
#include "core/ready_state.h"
#include "core/rules.h"
#include "core/sender.h"
#include "core/workers.h"

namespace vantor {
namespace {

// Until initialisation has completed, only its own commands pass. Null at shut-down.
std::unique_ptr<CCommand> WaitForInitOrInitCmd() {
    CPriorityCmdQueue& queue = Driver().commands;
    const auto mayPass = [](const CCommand& head) {
        return head.Has(CmdOpt::Init) || CurrentInitState() != InitState::Pending;
    };
    while (!IsQuitSignalled()) {
        if (auto command = queue.TakeFirstMatching(mayPass)) return command;
        // The state of initialisation changes on this thread only, so there is nothing else to wait for.
        platform::WaitAny({QuitEvent(), queue.Inserted()});
    }
    return nullptr;
}

void SendFakeResponse(std::unique_ptr<CCommand> command, std::string_view reply) {
    if (auto response = CResponse::AppendAndParse(reply)) HandleRsp(std::move(command), *response);
}

void Process(std::unique_ptr<CCommand> command, CSender& sender) {
    if (CurrentInitState() == InitState::Failed && !command->Has(CmdOpt::Init)) {
        return command->Fail(Error::InitialisationFailed);
    }
    WaitOutUnlockPause();
    if (const FakeReply reply = ApplySendRules(*command)) return SendFakeResponse(std::move(command), *reply);
    sender.SendRILCmdHandleRsp(std::move(command));
}

}  // namespace

void CommandThreadProc(CCountLatch& started) {
    started.CountDown();
    CSender sender(Driver().port, Driver().replySlot);
    while (auto command = WaitForInitOrInitCmd()) {
        SurviveOutOfMemory("atcmd", [&] { Process(std::move(command), sender); });
    }
    ReportEvent(EventClass::Traffic, EventCode::CommandThreadEnded);
}

}  // namespace vantor
