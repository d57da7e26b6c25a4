#include "extensions/card_reader.h"

#include "core/ready_state.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "extensions/sub_code.h"
#include "radio/registration.h"
#include "radio/restart.h"
#include "radio/sim_run.h"

namespace vantor {

std::atomic<bool> g_bInCRMode = false;
std::atomic<bool> g_fSAPRadioIsReady = false;

namespace {

// Of 3GPP TS 27.007 +CME ERROR and TS 27.005 +CMS ERROR.
enum SimErrorNumber : DWORD {
    kCmeSimNotInserted = 10,
    kCmeSimFailure = 13,
    kCmeSimBusy = 14,
    kCmsSimNotInserted = 310,
    kCmsSimFailure = 313,
    kCmsSimBusy = 314,
};

struct Step {
    std::string_view command;  // between "AT+" and the CR
    CmdOpt options = CmdOpt::None;
    Milliseconds timeToSettle{0};
};

constexpr Step kLeavingTheNetwork[] = {
    {"CREG=0"}, {"CGREG=0"}, {"CGACT=0", CmdOpt::PacketContext, 3s}, {"COPS=2", CmdOpt::None, 5s}, {"CFUN=0"},
};

std::atomic<bool> g_fFakeSimBusy = false;
const StartsAfresh kFreshStart(g_bInCRMode, g_fSAPRadioIsReady, g_fFakeSimBusy);

}  // namespace

HRESULT EnterCardReaderMode(CRilInstanceHandle& instance) {
    DebugPrint("DevSpecific: ENTERCARDREADERMODE.");
    for (const Step& step : kLeavingTheNetwork) {
        if (!QueueCmdIgnoreRsp({.text = Format("AT+%s\r", step.command), .options = step.options}, kForever)) {
            DebugPrint("DevSpecific: ENTERCARDREADERMODE: Queue %s failed.", step.command);
            return E_FAIL;
        }
        SleepUnlessQuit(step.timeToSettle);
    }
    const HRESULT requestId = QueueSubCode(instance, "AT@CR\r", {}, CmdOpt::EntersCardReader);
    if (!Failed(requestId)) g_dwRegStatus = g_dwGPRSRegStatus = RegStatus::Unregistered;
    return requestId;
}

HRESULT ExitCardReaderMode(CRilInstanceHandle& instance) {
    DebugPrint("DevSpecific: EXITCARDREADERMODE.");
    if (!g_bInCRMode) return E_FAIL;
    g_bRadioOff = false;
    if (Failed(QueueSubCode(instance, "AT@CR=0\r", {}, CmdOpt::Init))) return E_FAIL;
    ResendNetworkSetupCmds();
    BroadcastNotification(Notify::RadioPresence, TRUE);
    return QueuePlaceholder(instance);
}

bool ParseCardReaderReady(CResponse& report, Cursor& line) {
    if (!line.LooksAt(kCrLf)) return false;
    g_bInCRMode = false;
    g_fSAPRadioIsReady = true;
    report.suppressed = true;
    return true;
}

void FollowCardReaderMode(const CCommand& command, const CResponse& response) {
    if (command.api != Api::DevSpecific || !response.IsOk()) return;
    if (command.Has(CmdOpt::EntersCardReader)) {
        g_fFakeSimBusy = true;
        g_bInCRMode = true;
        SignalThreadsToQuit();
        BroadcastNotification(Notify::RadioPresence, FALSE);
    }
    if (command.text.starts_with("AT@CR=0")) g_fFakeSimBusy = false;
}

DWORD FakeSimBusy(DWORD errorNumber) {
    if (!g_fFakeSimBusy) return errorNumber;
    if (IsOneOf(errorNumber, kCmeSimNotInserted, kCmeSimFailure)) {
        DebugPrint("ParseExtError: Fake CMEError: %d to CMEError: 14.", errorNumber);
        return kCmeSimBusy;
    }
    if (IsOneOf(errorNumber, kCmsSimNotInserted, kCmsSimFailure)) {
        DebugPrint("ParseExtError: Fake CMSError: %d to CMSError: 314.", errorNumber);
        return kCmsSimBusy;
    }
    return errorNumber;
}

}  // namespace vantor
