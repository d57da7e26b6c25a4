#include "services/calls/disconnect_cause.h"

#include "core/shared_area.h"
#include "core/util/debug_log.h"
#include "core/util/fresh_start.h"
#include "extensions/cause_messages.h"
#include "platform/kernel.h"
#include "radio/registration.h"
#include "radio/smart_roaming.h"
#include "services/calls/call_led.h"
#include "services/calls/call_list.h"

namespace vantor {

std::atomic<DWORD> g_dwLastDisconnectCause = 0;

namespace {

constexpr DWORD kNormalClearing = 16;
constexpr DWORD kNormalUnspecified = 31;
constexpr Range kModemCauses{240, 243};

DWORD g_droppedCalls = 0;  // of the response thread
const StartsAfresh kFreshStart(g_dwLastDisconnectCause, g_droppedCalls);

void CountDroppedCall(DWORD cause) {
    if (!IsPublishedAsRegistered()) return;
    SetRegistryDWORD(Key::PhoneInfo, "NetworkDisconnectCount", ++g_droppedCalls);
    DebugPrint("SSD_RIL_Call_Drop:ZYTDis Cause: %X, LAC: %X, CellID: %X.", cause, g_dwLastLAC, g_dwLastCellId);
    SignalCallDropToKernel();
}

}  // namespace

// @ZYTDIS: <cause in hex>[,<call id>]
bool ParseDisconnectCause(CResponse& report, Cursor& line) {
    DWORD cause = 0;
    DWORD callId = 0;
    if (!line.ReadHex(cause)) return false;
    const bool namesCall = line.MatchComma();
    if (namesCall && !line.ReadDecimal(callId)) return false;

    g_dwLastDisconnectCause = cause;
    ClearCallState(CallState::VideoCall);
    if (namesCall) BroadcastDWORDNotification(Notify::DisconnectedCallId, callId);
    if (!IsOneOf(cause, kNormalClearing, kNormalUnspecified)) {
        CountDroppedCall(cause);
    } else if (g_fSingleIncomingCall.exchange(false)) {
        BroadcastDWORDNotification(Notify::RingToneTerminated, callId);
    }
    ShowNetworkCauseMessages(cause);

    report.SetReport(Notify::DisconnectCause, cause);
    report.suppressed = cause >= kModemCauses.low && cause <= kModemCauses.high;
    if (!OfferSmartRoaming(cause)) ShowModemCauseMessage(cause);
    SetCallLed(CallLed::Off);
    return true;
}

void SignalCallDropToKernel() {
    platform::WriteKernelWord(platform::KernelControl::CallDropped, 1);
}

}  // namespace vantor
