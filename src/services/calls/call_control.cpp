#include "services/calls/call_control.h"

#include "core/handler.h"
#include "core/shared_area.h"
#include "core/util/address.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "extensions/audio.h"
#include "radio/init_strings.h"
#include "radio/registration.h"
#include "services/calls/call_led.h"
#include "services/calls/call_list.h"
#include "services/calls/call_type.h"
#include "services/calls/dialer_string.h"
#include "services/calls/dtmf.h"
#include "services/calls/incoming_call.h"

namespace vantor {

std::atomic<bool> g_fVTDialPending = false;
std::atomic<DWORD> g_dwLastCallReleaseTick = 0;

namespace {

constexpr std::string_view kDialable = "1234567890*#+ABCD,TP!W@";
constexpr std::size_t kLongDialString = 44;

std::atomic<bool> g_fToolkitDialPending = false;
std::atomic<bool> g_fToolkitHangupPending = false;
DWORD g_dwATDFailCount = 0;  // of the command thread
const StartsAfresh kFreshStart(g_fVTDialPending, g_dwLastCallReleaseTick, g_fToolkitDialPending,
                               g_fToolkitHangupPending, g_dwATDFailCount);

bool StartsAsVoice(CallType type) {
    return IsOneOf(type, CallType::Voice, CallType::VoiceThenData);
}

CRilNotification Connected(CallType type) {
    return CRilNotification::Of(Notify::Connect, ConnectInfoRecord{.callType = type});
}

// The prefixes of 3GPP TS 22.030 that show or hide the caller for one call, unless the network is to get them.
DWORD TakeIdentityPrefix(std::string_view& number) {
    constexpr DWORD kSendPrefixToNetwork = 0x2000000;
    constexpr StringFlagRow kPrefixes[] = {{"*31#", DialRequest::kPresentIdentity},
                                           {"#31#", DialRequest::kHideIdentity}};
    constexpr std::size_t kPrefixLength = 4;

    const auto features = GetRegistryDWORD(Key::Phone, "Features");
    if (!features || (*features & kSendPrefixToNetwork) || number.size() <= kPrefixLength) return 0;
    const auto option = ToClient(kPrefixes, number.substr(0, kPrefixLength));
    if (option) number.remove_prefix(kPrefixLength);
    return option.value_or(0);
}

std::string DialCommand(std::string_view digits, CallType type, DWORD options) {
    std::string text = Format("ATD%s", digits);
    if (options & DialRequest::kClosedGroup) text += 'G';
    if (options & DialRequest::kHideIdentity) {
        text += 'I';
    } else if (options & DialRequest::kPresentIdentity) {
        text += 'i';
    }
    return text + (StartsAsVoice(type) ? ";\r" : "\r");
}

// An ISDN bearer is selected before each data call, unless it is the modem's own: 9600 bit/s, non-transparent.
void PrepareDataCall() {
    SetRegistryString(Key::Platform, "DataPort", u"SMD9:");
    if (!GetRegistryBOOL(Key::PhoneExtendFunction, "CSDISDNEnable")) return;
    const auto speed = GetRegistryDWORD(Key::PhoneExtendFunction, "CBSTSpeed");
    const auto name = GetRegistryDWORD(Key::PhoneExtendFunction, "CBSTName");
    const auto element = GetRegistryDWORD(Key::PhoneExtendFunction, "CBSTCe");
    if (!speed || !name || !element || (*speed == 7 && *name == 0 && *element == 1)) return;
    QueueCmdIgnoreRsp({.text = Format("AT+CBST=%u,%u,%u\r", *speed, *name, *element),
                       .api = Api::SetBearerServiceOptions,
                       .timeout = g_dwTimeoutCmdNoOp});
}

void QueueCallReject() {
    QueueCmdIgnoreRsp({.text = "AT+CALLREJECT=1\r", .options = CmdOpt::Init, .timeout = g_dwTimeoutCmdOnline});
}

void RejectIfEndKeyWasPressed() {
    if (GetRegistryDWORD(Key::Oem, "MTCallReject") != 1U) return;
    DebugPrint("ManageCalls: press END Key.");
    SetRegistryDWORD(Key::Oem, "MTCallReject", 0);
    QueueCallReject();
}

CommandSpec ChangeOfCalls(std::string text, CmdOpt options = CmdOpt::None) {
    return {.text = std::move(text),
            .options = options,
            .notification = CRilNotification::WithoutData(Notify::CallStateChanged)};
}

// Without such a call, what the user typed ("15", "25") was meant for the network (3GPP TS 22.030 clause 6.5.3).
CommandSpec AsServiceString(char firstDigit, DWORD callId) {
    return {.text = Format("AT+CUSD=1,\"%c%u\",15\r", firstDigit, callId), .options = CmdOpt::Unlogged};
}

CommandSpec ReleaseCall(DWORD callId) {
    constexpr DWORD kWaitingCallId = 2;
    if (callId == 0) return ChangeOfCalls("AT\r", CmdOpt::NotSent | CmdOpt::Interrupts);
    if (!IsCallListed(callId)) return AsServiceString('1', callId);
    if (callId == kWaitingCallId && g_fKDNFeatures) QueueCallReject();
    ClearCallState(CallState::VideoCall);
    g_dwLastCallReleaseTick = TickCount();
    return ChangeOfCalls(Format("AT+CHLD=1%u\r", callId));
}

std::optional<CommandSpec> CommandFor(CallCommand command, DWORD callId) {
    switch (command) {
        case CallCommand::ReleaseHeld:
            RejectIfEndKeyWasPressed();
            return ChangeOfCalls("AT+CHLD=0\r", CmdOpt::Interrupts);
        case CallCommand::ReleaseActiveAcceptOther: return ChangeOfCalls("AT+CHLD=1\r");
        case CallCommand::ReleaseCall: return ReleaseCall(callId);
        case CallCommand::HoldActiveAcceptOther: return ChangeOfCalls("AT+CHLD=2\r");
        case CallCommand::HoldAllButOne:
            if (!IsCallListed(callId)) return AsServiceString('2', callId);
            return CommandSpec{.text = Format("AT+CHLD=2%u\r", callId)};
        case CallCommand::AddHeldToConference: return CommandSpec{.text = "AT+CHLD=3\r"};
        case CallCommand::ConnectOthersAndLeave: return ChangeOfCalls("AT+CHLD=4\r");
        case CallCommand::RequestCallBack: return CommandSpec{.text = "AT+CUSD=1,\"2A333723\",15\r"};  // *37#
    }
    return std::nullopt;
}

}  // namespace

HRESULT RILDrv_Dial(CRilInstanceHandle& instance, const DialRequest& request) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    DeleteDialerMMIString();
    if (!g_fDialAllowed) return E_FAIL;

    auto number = FieldText(request.number);
    if (!number || request.type == CallType::Unknown || request.type > CallType::AlternatingVoiceAndData)
        return E_INVALIDARG;
    const DWORD options = request.options | TakeIdentityPrefix(*number);
    const std::string digits = FilterAllowedChars(*number, kDialable);
    if (digits.empty()) return E_INVALIDARG;

    CommandSpec dial{.text = DialCommand(digits, request.type, options),
                     .api = Api::Dial,
                     .options = CmdOpt::Abortable | CmdOpt::MayWaitForPin};
    if (digits.size() >= kLongDialString) dial.options |= CmdOpt::LongDialString;
    if (StartsAsVoice(request.type)) dial.notification = Connected(request.type);
    if (request.type == CallType::Data) {
        dial.options |= CmdOpt::DelayConnect;
        PrepareDataCall();
    }
    if (g_fToolkitDialPending.exchange(false)) dial.text = "AT+GTKD=1\r";

    StorePendingDial(request.type, digits);
    EndDtmfBeforeDial();
    QueueCmdIgnoreRsp({.text = "AT+CLCC\r", .timeout = g_dwTimeoutCmdInit, .parser = ParseCallListForDial});
    const HRESULT requestId = QueueCmd(instance, std::move(dial));
    if (!Failed(requestId) && g_fVTDialPending.exchange(false)) SetCallState(CallState::VideoCall);
    return requestId;
}

HRESULT RILDrv_Answer(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    StopRinging();
    g_fSingleIncomingCall = false;
    if (!g_fVideoRingSeen) SetWaveMute(true);  // first, so that the unmuting after a quick failure has the last word
    return QueueCmd(instance, {.text = "ATA\r",
                               .api = Api::Answer,
                               .options = CmdOpt::AbortableAnswer,
                               .notification = Connected(TakePendingCallType().value_or(CallType::Voice))});
}

HRESULT RILDrv_Hangup(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    StopRinging();
    ClearCallState(CallState::VideoCall);
    const bool rejectsToolkitCall = g_fToolkitHangupPending.exchange(false);
    if (!rejectsToolkitCall) g_dwLastCallReleaseTick = TickCount();
    return QueueCmd(instance,
                    {.text = rejectsToolkitCall ? "AT+GTKD=0\r" : "ATH\r",
                     .api = Api::Hangup,
                     .options = CmdOpt::Interrupts,
                     .notification = instance.OwnsExclusiveMode()
                                         ? CRilNotification::WithoutData(Notify::ExclusiveHangup)
                                         : CRilNotification::Of(Notify::Disconnect, DisconnectReason::Local)});
}

HRESULT ManageCalls(CRilInstanceHandle& instance, CallCommand command, DWORD callId) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    StopRinging();
    auto change = CommandFor(command, callId);
    if (!change) return E_INVALIDARG;
    change->api = Api::ManageCalls;
    return QueueCmd(instance, std::move(*change));
}

HRESULT RILDrv_TransferCall(CRilInstanceHandle& instance, const TransferRequest& request) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto number = GetAddressDialTextAndTOA(request.address);
    if (!number || (request.hasSubAddress && !FieldText(request.subAddress.subAddress))) return E_INVALIDARG;

    std::string text = Format("AT+CTFR=\"%s\",%u", number->text, number->typeOfAddress);
    if (const auto subAddress = GetAddressNumberAndType(request.subAddress); subAddress && request.hasSubAddress) {
        const auto checked = CheckOutsideText(subAddress->text, Field::Quoted);
        if (!checked) return E_INVALIDARG;
        text += Format(",\"%s\",%u", *checked, subAddress->typeOfAddress);
    }
    return QueueCmd(instance, {.text = text + "\r", .api = Api::TransferCall});
}

void OnToolkitCallAccepted() {
    g_fToolkitDialPending = true;
}

void OnToolkitCallRejected() {
    g_fToolkitHangupPending = true;
}

// A call that has ended by itself is as good as hung up.
void ExcuseFailedHangup(const CCommand& command, CResponse& response) {
    constexpr Milliseconds kTimeToRelease = 2s;
    if (!command.Has(CmdOpt::Interrupts)) return;
    if (response.Is(Result::NoCarrier)) response.SetResult(Result::Ok);
    if (response.Is(Result::Error) && GetRegistryBOOL(Key::Driver, "EnableATHErrorHandling")) {
        SleepUnlessQuit(kTimeToRelease);
        response.SetResult(Result::Ok);
    }
}

void CountFailedDial(const CCommand& command, const CResponse& response) {
    if (command.api != Api::Dial || response.IsOk() || !IsPublishedAsRegistered()) return;
    SetRegistryDWORD(Key::PhoneInfo, "ATDFailCount", ++g_dwATDFailCount);
}

void UpdateCallLed(const CCommand& command, const CResponse& response) {
    if (!response.IsOk()) return;
    if (command.api == Api::Dial) SetCallLed(CallLed::Dialled);
    if (command.api == Api::Hangup || (command.api == Api::ManageCalls && command.Has(CmdOpt::Interrupts))) {
        SetCallLed(CallLed::Off);
    }
}

}  // namespace vantor
