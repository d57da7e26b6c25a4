#include "services/calls/dtmf.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "extensions/dtmf_mute.h"

namespace vantor {

std::atomic<DWORD> g_dwDtmfSkipCount = 0;

namespace {

constexpr std::size_t kTonesFieldSize = 256;
constexpr Milliseconds kTimePerTone = 600ms;

// The continuous tone that is playing, if any.
Guarded<std::optional<char>> g_chDtmfTone;
const StartsAfresh kFreshStart(g_dwDtmfSkipCount, g_chDtmfTone);

std::string TonesCommand(std::string_view tones) {
    std::string text = "AT";
    for (const char tone : tones) text += Format("+VTS=%c;", tone);
    text.back() = '\r';
    return text;
}

bool TakeOneSkip() {
    DWORD count = g_dwDtmfSkipCount;
    while (count > 0 && !g_dwDtmfSkipCount.compare_exchange_weak(count, count - 1)) continue;
    return count > 0;
}

}  // namespace

HRESULT RILDrv_SendDTMF(CRilInstanceHandle& instance, InputView input) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto tones = CheckOutsideField(AsText(input.First(kTonesFieldSize).Rest()), Field::Unquoted);
    if (!tones || tones->empty()) return E_INVALIDARG;

    const std::uint64_t timeout = std::uint64_t{g_dwTimeoutAPIDefault.count()} + kTimePerTone.count() * tones->size();
    CommandSpec command{.text = TonesCommand(*tones),
                        .api = Api::SendDTMF,
                        .options = CmdOpt::Unlogged,
                        .timeout = Milliseconds{std::min<std::uint64_t>(timeout, kForever.count())}};
    if (g_switches.EnableDTMFSupport && TakeOneSkip()) {
        command.options |= CmdOpt::NotSent;
        return QueueCmd(instance, std::move(command));
    }
    BeginDtmfMute();
    const HRESULT requestId = QueueCmd(instance, std::move(command));
    EndDtmfMute();
    return requestId;
}

// AT$VTS=<tone>,<1 to start, 0 to stop>
void TrackDtmfTone(const CCommand& command) {
    const std::size_t comma = command.text.find(',');
    if (command.api != Api::SendDTMF || !command.text.starts_with("AT$VTS") || comma == std::string::npos) return;
    DebugPrint("CommandThread: Issue DTMF tone command! ");
    if (command.text[comma + 1] == '1') {
        DebugPrint("CommandThread: DTMF tone start! ");
        g_chDtmfTone.Store(command.text[comma - 1]);
    } else {
        DebugPrint("CommandThread: DTMF tone Stop! ");
        g_chDtmfTone.Store(std::nullopt);
    }
}

void EndDtmfBeforeDial() {
    g_dwDtmfSkipCount = 0;
    const auto tone = g_switches.EnableDTMFSupport ? g_chDtmfTone.Exchange(std::nullopt) : std::nullopt;
    if (tone && QueueCmdIgnoreRsp({.text = Format("AT$VTS=%c,0\r", *tone),
                                   .api = Api::Urgent,
                                   .options = CmdOpt::Unlogged,
                                   .timeout = g_dwTimeoutAPIDefault})) {
        DebugPrint("RILDrv_Dial: Append one more DTMF tone stop.");
    }
}

}  // namespace vantor
