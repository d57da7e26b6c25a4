#include "services/calls/ussd.h"

#include "core/handler.h"

namespace vantor {

std::atomic<bool> g_fUssdSessionActive = false;

namespace {

constexpr Milliseconds kSessionLength = 60s;

DWORD g_dwUssdRequestTick = 0;  // of the command thread

}  // namespace

void TrackUssdSession(const CCommand& command) {
    if (command.api == Api::SendSupServiceData) {
        g_fUssdSessionActive = true;
        g_dwUssdRequestTick = TickCount();
    } else if (ElapsedSince(g_dwUssdRequestTick) > kSessionLength) {
        g_fUssdSessionActive = false;
    }
}

std::optional<std::u16string> DecodeUSSDString(UssdTextForm form, std::string_view text) {
    return form == UssdTextForm::GsmHex ? GsmHexToUnicode(text) : DecodeSimAlphaId(AsBytes(text));
}

}  // namespace vantor
