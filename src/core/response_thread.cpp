#include "core/response_thread.h"

#include <array>

#include "core/critical_error.h"
#include "core/driver.h"
#include "core/workers.h"

namespace vantor {
namespace {

namespace CommEvent = platform::CommEvent;

constexpr int kResponseThreadPriority = 179;
constexpr std::size_t kChunkSize = 1024;

void ReadWhatHasArrived(CComHandle& port) {
    std::array<char, kChunkSize> chunk;
    std::size_t count = 0;
    do {
        count = port.Read(chunk);
        if (count > 0) Driver().receivePath.HandleRxData({chunk.data(), count});
    } while (count == chunk.size() && !IsQuitSignalled());
}

void ServeCommEvent(CComHandle& port) {
    const DWORD events = port.WaitCommEvent();
    if (events == 0 && !IsQuitSignalled()) {
        DebugPrint("ResponseThread: COM error.");
        port.RestoreCommMask();
    }
    if (events & CommEvent::LineError) {
        DebugPrint("ResponseThread: COM returned EV_ERR.");
        port.ClearError();
    }
    if (events & CommEvent::Break) port.ClearBreak();
    if (events & CommEvent::Received) ReadWhatHasArrived(port);
}

}  // namespace

void ResponseThreadProc(CCountLatch& started) {
    if (!platform::CeSetThreadPriority(kResponseThreadPriority)) return;
    started.CountDown();
    while (!IsQuitSignalled()) SurviveOutOfMemory("atcmd", [] { ServeCommEvent(Driver().port); });
}

}  // namespace vantor
