#include "core/sync_command.h"

#include "core/command_queue.h"

namespace vantor {

HRESULT CSyncCmd::Execute(std::string text) {
    constexpr Milliseconds kTimeoutWithoutApi = 20s;
    const Event ended;
    HRESULT result = E_FAIL;
    const auto parse = [&](Cursor reply, Blob&) {
        result = Parse(reply);
        return S_OK;
    };
    CommandSpec command{.text = std::move(text),
                        .api = m_api,
                        .options = CmdOpt::ParseAnyReply,
                        .timeout = m_api == Api::None ? kTimeoutWithoutApi : GetAPIInfo(m_api).timeout,
                        .parser = parse,
                        .onEnd = [ended](bool) { ended.Set(); }};

    if (m_busy.exchange(true)) return E_FAIL;
    QueueCmdIgnoreRsp(std::move(command), kForever);
    ended.Wait();
    m_busy = false;
    return result;
}

}  // namespace vantor
