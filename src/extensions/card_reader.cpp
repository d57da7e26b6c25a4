#include "extensions/card_reader.h"

#include "core/handler.h"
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

std::atomic<bool> g_fFakeSimBusy = false;

}  // namespace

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
