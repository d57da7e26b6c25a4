#include "radio/reject_causes.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "radio/init_strings.h"
#include "radio/registration.h"
#include "radio/user_message.h"
#include "services/calls/disconnect_cause.h"
#include "services/network/saved_selection.h"
#include "services/network/status_icons.h"
#include "vantor/operators.h"

namespace vantor {
namespace {

// The modem's classes. The causes of the first four are those of 3GPP TS 24.008 annexes G and I.
enum CauseClass : DWORD {
    kMobility = 0,
    kPacketMobility = 1,
    kPacketDetach = 2,
    kSession = 3,
    kServiceNotice = 4,
    kAccessNotice = 5,
    kOperatorNotice = 9,
    kOneTimeNotice = 14,
    kSimValidity = 16,
    kScanRequest = 99,
};

constexpr DWORD kImsiUnknown = 2;
constexpr DWORD kIllegalEquipment = 6;
constexpr DWORD kImplicitlyDetached = 10;
constexpr DWORD kPlmnNotAllowed = 11;
constexpr DWORD kSilentServiceNotice = 2;
constexpr DWORD kShownAccessNotice = 126;

// The session causes that the connection manager explains to the user.
constexpr DWORD kPublishedSessionCauses[] = {25, 26, 34, 35, 36, 38, 39, 102, 111};

constexpr DWORD kNetworkNamedAfterReject = 46689;

enum UserMessage : DWORD {
    kServiceMessage = 9,
    kMobilityMessageBase = 100,  // plus the cause
    kAccessMessage = 126,
    kFirstOneTimeMessage = 135,
    kSecondOneTimeMessage = 136,
    kOperatorMessage = 190,
    kManualSelectionMessage = 254,
};

std::atomic<bool> g_excuseNextNoService = false;
std::atomic<bool> g_showingSelectionMessage = false;

// These belong to the response thread.
DWORD g_droppedContexts = 0;
bool g_oneTimeNoticeShown = false;
const StartsAfresh kFreshStart(g_excuseNextNoService, g_showingSelectionMessage, g_droppedContexts,
                               g_oneTimeNoticeShown);

// Programs watch the class, and must find the cause in place when it appears.
void PublishCause(const RejectCauseRecord& reject) {
    DeleteRegistryValue(Key::Oem, "ZYTERROR_Class");
    SetRegistryDWORD(Key::Oem, "ZYTERROR_Cause", reject.cause);
    SetRegistryDWORD(Key::Oem, "ZYTERROR_Class", reject.causeClass);
    SetRegistryDWORD(Key::Driver, "PDPDeactiveCause", 0);
}

// Each of the following gives true when the report is not for the clients.

bool OnMobilityReject(DWORD cause) {
    if (cause == kPlmnNotAllowed && g_requestedSelection.Lock()->numeric == kNetworkNamedAfterReject) {
        g_bResponseCMEError = true;
        ShowNoSystemAvailable();
        DebugPrint("[RIL-FakeCMEError] Enable workaround : g_bResponseCMEError=TRUE\n");
    }
    if (!GetRegistryBOOL(Key::Driver, "EnableQLXRejectMsg")) return false;
    if (cause >= kImsiUnknown && cause <= kIllegalEquipment) ShowUserMessage(kMobilityMessageBase + cause);
    return true;
}

bool OnPacketReject(DWORD cause) {
    if (cause == kImplicitlyDetached && GetRegistryBOOL(Key::Driver, "EnableKDNFakeCMEERROR30ToOK")) {
        g_excuseNextNoService = true;
    }
    return false;
}

bool OnSessionEnded(DWORD cause) {
    if (std::ranges::count(kPublishedSessionCauses, cause) > 0)
        SetRegistryDWORD(Key::Driver, "PDPDeactiveCause", cause);
    if (IsPublishedAsRegistered()) {
        SetRegistryDWORD(Key::PhoneInfo, "PDPDisconnectCount", ++g_droppedContexts);
        SignalCallDropToKernel();
    }
    return false;
}

bool ShowInsteadIf(bool condition, UserMessage message) {
    if (condition) ShowUserMessage(message);
    return condition;
}

bool OnOperatorNotice(DWORD cause) {
    if (!GetRegistryBOOL(Key::Driver, "EnableQLXRejectMsg")) return false;
    if (cause == 0) ShowUserMessage(kOperatorMessage);
    return true;
}

bool OnOneTimeNotice(DWORD cause) {
    if (cause != 1 || std::exchange(g_oneTimeNoticeShown, true)) return false;
    ShowUserMessage(kFirstOneTimeMessage);
    ShowUserMessage(kSecondOneTimeMessage);
    return !g_fKDNFeatures;
}

bool OnSimValidity(DWORD cause) {
    if (cause == 0) SetRegistryDWORD(Key::Driver, "QLXInvalidSIM", 1);
    return true;
}

bool OnScanRequest(DWORD cause) {
    if (cause != 0) return false;
    const bool queued = QueueCmdIgnoreRsp({.text = "AT+COPS=?\r", .api = Api::GetOperatorList, .timeout = 120s});
    DebugPrint("ParseZYTError: QueueCmdIgnoreRsp(AT+COPS=?)%s", queued ? "" : " failed.");
    return true;
}

bool ActOn(const RejectCauseRecord& reject) {
    switch (reject.causeClass) {
        case kMobility: return OnMobilityReject(reject.cause);
        case kPacketMobility:
        case kPacketDetach: return OnPacketReject(reject.cause);
        case kSession: return OnSessionEnded(reject.cause);
        case kServiceNotice: return ShowInsteadIf(reject.cause != kSilentServiceNotice, kServiceMessage);
        case kAccessNotice: return ShowInsteadIf(reject.cause == kShownAccessNotice, kAccessMessage);
        case kOperatorNotice: return OnOperatorNotice(reject.cause);
        case kOneTimeNotice: return OnOneTimeNotice(reject.cause);
        case kSimValidity: return OnSimValidity(reject.cause);
        case kScanRequest: return OnScanRequest(reject.cause);
        default: return false;
    }
}

// Both domains reject the phone within moments; the user gets one message.
void CreateErrorMsgForManualSelectThread() {
    if (g_showingSelectionMessage.exchange(true)) {
        DebugPrint("CreateErrorMsgForManualSelectThread: Exit without creating thread");
        return;
    }
    ShowUserMessage(kManualSelectionMessage);
    SleepUnlessQuit(6s);
    g_showingSelectionMessage = false;
}

void ExplainRefusedSelection(const RejectCauseRecord& reject) {
    const bool notAllowed = IsOneOf(reject.causeClass, kMobility, kPacketMobility) && reject.cause == kPlmnNotAllowed;
    if (!notAllowed || !g_fKDNFeatures || !g_requestedSelection.Lock()->manual) return;
    if (!StartThread("CreateErrorMsgForManualSelectThread", CreateErrorMsgForManualSelectThread)) {
        DebugPrint("ParseZYTError: CreateThread CreateErrorMsgForManualSelectThread failed.");
    }
}

}  // namespace

// +ZYTerror: <class in hex>,<cause in hex>
bool ParseZYTError(CResponse& report, Cursor& line) {
    RejectCauseRecord reject;
    if (!line.ReadHex(reject.causeClass) || !line.MatchComma() || !line.ReadHex(reject.cause) || !line.LooksAt(kCrLf)) {
        return false;
    }
    report.SetReport(Notify::RejectCause, reject);
    PublishCause(reject);
    report.suppressed = ActOn(reject);
    ExplainRefusedSelection(reject);
    return true;
}

FakeReply DenyOperatorAfterReject(const CCommand& command) {
    if (command.api != Api::GetCurrentOperator || !g_bResponseCMEError) return std::nullopt;
    DebugPrint("[RIL-FakeCMEError] Enable workaround : Fake +CME ERROR: 30 on GETCURRENTOPERATOR\n");
    return "+CME ERROR: 30\r";
}

void ExcuseImplicitDetach(CResponse& response) {
    if (response.GetErrorCode() != Error::NoNetworkService || !g_excuseNextNoService.exchange(false)) return;
    response.SetResult(Result::Ok);
    response.blob = {};
}

}  // namespace vantor
