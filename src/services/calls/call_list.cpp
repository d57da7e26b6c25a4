#include "services/calls/call_list.h"

#include "core/handler.h"
#include "core/shared_area.h"
#include "core/util/address.h"
#include "core/util/fresh_start.h"
#include "platform/programs.h"
#include "radio/phone_info.h"
#include "radio/restart.h"
#include "services/calls/auto_pickup.h"
#include "services/calls/call_led.h"
#include "services/calls/call_type.h"
#include "services/calls/dtmf.h"
#include "services/calls/incoming_call.h"
#include "services/calls/party_fields.h"

namespace vantor {

Guarded<CallTable> g_callTable;
std::atomic<bool> g_fDialAllowed = true;
std::atomic<bool> g_fSingleIncomingCall = false;

namespace {

using Call = CallInfoRecord;

constexpr Mapping<DWORD, CallDirection> kDirections[] = {{0, CallDirection::Outgoing}, {1, CallDirection::Incoming}};

constexpr Mapping<DWORD, CallStatus> kStatuses[] = {
    {0, CallStatus::Active},   {1, CallStatus::Held},     {2, CallStatus::Dialling},
    {3, CallStatus::Alerting}, {4, CallStatus::Incoming}, {5, CallStatus::Waiting},
};

constexpr DWORD kModeCount = 10;
constexpr Mapping<DWORD, CallType> kModes[] = {
    {0, CallType::Voice},
    {1, CallType::Data},
    {2, CallType::Fax},
    {3, CallType::VoiceThenData},
    {4, CallType::AlternatingVoiceAndData},
};

constexpr Mapping<DWORD, LineStatus> kLineStatuses[] = {
    {0, LineStatus::Ready},   {1, LineStatus::Unavailable},    {2, LineStatus::Unknown},
    {3, LineStatus::Ringing}, {4, LineStatus::CallInProgress}, {5, LineStatus::Asleep},
};

bool g_fCallLoggerRunning = false;  // of the command thread
const StartsAfresh kFreshStart(g_callTable, g_fDialAllowed, g_fSingleIncomingCall, g_fCallLoggerRunning);

struct CallList {
    std::vector<Call> calls;
    // Every line that got as far as its mode, with that mode: a call that cannot be delivered is still a call.
    std::vector<Call> counted;
    std::array<bool, CallTable::kSlots> listed{};
};

bool ReadNumberAndName(Cursor& line, Call& call) {
    if (!line.MatchComma()) return true;
    TypedField number;
    if (!ReadTypedField(line, number) || !number.type) return false;
    if (number.text) {
        if (!number.ToAddress(call.address)) return false;
        call.params |= Call::kAddress;
    }

    // The user must still learn of the call when its name cannot be read.
    if (line.MatchComma() && ReadAlphaName(line, call.description) == AlphaName::Read)
        call.params |= Call::kDescription;
    return true;
}

// +CLCC: <id>,<dir>,<stat>,<mode>,<mpty>[,<number>,<type>[,<alpha>]]
void ReadCall(Cursor line, CallList& list) {
    Call call{.params = Call::kCallId | Call::kDirection | Call::kStatus | Call::kCallType | Call::kMultiparty};
    if (!line.ReadDecimal(call.callId)) return;
    if (call.callId < CallTable::kSlots) list.listed.at(call.callId) = true;

    if (!line.MatchComma() || !line.ReadMapped(kDirections, call.direction) || !line.MatchComma() ||
        !line.ReadMapped(kStatuses, call.status) || !line.MatchComma() || !ReadCallType(line, call.callType)) {
        return;
    }
    list.counted.push_back(call);

    DWORD multiparty = 0;
    if (!line.MatchComma() || !line.ReadDecimalBelow(2, multiparty) || !ReadNumberAndName(line, call)) return;
    call.multiparty = multiparty != 0;
    list.calls.push_back(call);
}

// The calls that pass all the tests.
DWORD Count(const std::vector<Call>& calls, const auto&... tests) {
    return std::ranges::count_if(calls, [&](const Call& call) { return (tests(call) && ...); });
}

auto In(auto... statuses) {
    return [=](const Call& call) { return IsOneOf(call.status, statuses...); };
}

void PublishCounters(const std::vector<Call>& calls) {
    using enum CallStatus;
    // The only data calls that this phone shows are video calls.
    const auto voice = [](const Call& call) { return call.callType == CallType::Voice; };
    const auto video = [](const Call& call) { return call.callType == CallType::Data; };
    const auto incoming = [](const Call& call) { return call.direction == CallDirection::Incoming; };
    const auto outgoing = std::not_fn(incoming);

    const DWORD voiceIn = Count(calls, voice, incoming, In(Active, Held, Waiting));
    const DWORD voiceOut = Count(calls, voice, outgoing, In(Active, Held));
    bool videoRings = false;
    for (const Call& call : calls) {
        if (video(call) && incoming(call)) videoRings = In(Incoming, Waiting)(call);
    }

    SetPhoneInfo(PhoneInfo::VoiceCallCount, voiceIn + voiceOut);
    SetPhoneInfo(PhoneInfo::VoiceInCallCount, voiceIn);
    SetPhoneInfo(PhoneInfo::VoiceOutCallCount, voiceOut);
    SetPhoneInfo(PhoneInfo::VoiceActiveCallCount, Count(calls, voice, In(Active)));
    SetPhoneInfo(PhoneInfo::VoiceCallOnHoldCount, Count(calls, voice, In(Held)));
    SetPhoneInfo(PhoneInfo::VTCallCount, Count(calls, video));
    SetPhoneInfo(PhoneInfo::VTInCallCount, Count(calls, video, incoming));
    SetPhoneInfo(PhoneInfo::VTOutCallCount, Count(calls, video, outgoing));
    SetPhoneInfo(PhoneInfo::RingOut, Count(calls, In(Dialling, Alerting)) > 0);
    SetPhoneInfo(PhoneInfo::VTInCallFlash, videoRings);
    SetPhoneInfo(PhoneInfo::VoiceWaitingCallCount, Count(calls, voice, incoming, In(Waiting)));
}

void StoreInTable(const CallList& list) {
    const auto table = g_callTable.Lock();
    *table = {.listed = list.listed};
    for (const Call& call : list.calls) {
        if (call.callId < CallTable::kSlots) table->calls.at(call.callId) = call;
    }
}

// Reads the reply and makes it the driver's picture of the calls.
std::optional<CallList> TakeCallList(Cursor reply) {
    CallList list;
    while (reply.MatchLineStart("+CLCC: ")) {
        std::string_view line;
        if (!reply.ReadUntilChar('\r', line) || !reply.MatchCrLf()) return std::nullopt;
        ReadCall(Cursor(line), list);
    }
    StoreInTable(list);
    for (Call& call : list.calls) CacheCallType(call);
    PublishCounters(list.counted);
    ForgetUnlistedCallTypes(list.listed);
    if (list.calls.empty()) {
        ClearPendingCallType();
        ResetRingCount();
    }
    return list;
}

// The radio logging program runs for as long as there is a call.
void SwitchCallLogger(bool anyCall) {
    if (!IsRadioDebugFlagSet(RadioDebug::LogCalls) || std::exchange(g_fCallLoggerRunning, anyCall) == anyCall) return;
    if (anyCall) {
        if (!platform::StartProgram(R"(\Windows\Sondrel.exe)")) DebugPrint("GetCallList: Create Sondrel.exe fail!");
        DebugPrint("GetCallList: Set Radio Log On.");
    } else {
        Event::Named("ZYT_SONDREL_RUNNING_EVENT", Event::AutoReset).Set();
        DebugPrint("GetCallList: Set Radio Log Off.");
    }
}

void OnNoCallLeft() {
    DebugPrint("ParseGetCallList: Clean PhoneStatus flags for VT.");
    ClearCallState(CallState::VideoRinging | CallState::VideoCall);
    g_fVideoRingSeen = false;
    g_dwDtmfSkipCount = 0;
}

// A call in progress that no list has shown yet can only be one that was just answered.
void AssumeOneAnsweredCall() {
    using enum PhoneInfo;
    for (const PhoneInfo one : {VoiceCallCount, VoiceInCallCount, VoiceActiveCallCount}) SetPhoneInfo(one, 1);
    for (const PhoneInfo none : {VoiceOutCallCount, VoiceCallOnHoldCount, VoiceWaitingCallCount}) SetPhoneInfo(none, 0);
}

HRESULT ParseGetLineStatus(Cursor reply, Blob& result) {
    LineStatus status{};
    if (!reply.MatchLineStart("+CPAS: ") || !reply.ReadMapped(kLineStatuses, status) || !reply.MatchCrLf())
        return E_FAIL;

    if (status == LineStatus::CallInProgress && GetPhoneInfo(PhoneInfo::VoiceCallCount) == 0) AssumeOneAnsweredCall();
    if (IsOneOf(status, LineStatus::Ready, LineStatus::CallInProgress)) {
        ResumeAutoPickUp();
        StopRinging();
    }
    g_fDialAllowed = status != LineStatus::Ringing;
    result = Blob::Of(status);
    return S_OK;
}

}  // namespace

HRESULT RILDrv_GetCallList(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    if (IsWithinRadioResetWindow()) return CompleteAtOnce(instance);
    return QueueCmd(instance, {.text = "AT+CLCC\r", .api = Api::GetCallList, .parser = ParseGetCallList});
}

HRESULT RILDrv_GetLineStatus(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    if (IsWithinRadioResetWindow()) return CompleteAtOnce(instance, Blob::Of(LineStatus::Ready));
    return QueueCmd(instance, {.text = "AT+CPAS\r", .api = Api::GetLineStatus, .parser = ParseGetLineStatus});
}

HRESULT ParseGetCallList(Cursor reply, Blob& result) {
    const auto list = TakeCallList(reply);
    if (!list) return E_FAIL;
    const std::vector<Call>& calls = list->calls;

    if (calls.empty()) OnNoCallLeft();
    SwitchCallLogger(!calls.empty());
    if (Count(list->counted, In(CallStatus::Active, CallStatus::Held)) > 0) SetCallLed(CallLed::InCall);
    const bool ringing = Count(calls, In(CallStatus::Incoming)) > 0;
    if (!ringing) g_fDialAllowed = true;
    g_fSingleIncomingCall = ringing && calls.size() == 1;
    result = Blob::OfArray(calls);
    return S_OK;
}

HRESULT ParseCallListForDial(Cursor reply, Blob& /*result*/) {
    return TakeCallList(reply) ? S_OK : E_FAIL;
}

bool ReadCallType(Cursor& text, CallType& type) {
    DWORD mode = 0;
    if (!text.ReadDecimalBelow(kModeCount, mode)) return false;
    type = ToClient(kModes, mode).value_or(CallType::Unknown);
    return true;
}

bool IsCallListed(DWORD callId) {
    return callId < CallTable::kSlots && g_callTable.Lock()->listed.at(callId);
}

void StopRinging() {
    ResetRingCount();
    ClearCallState(CallState::VoiceRinging | CallState::VideoRinging);
}

void OnCallsEnded() {
    ClearPendingCallType();
    StopRinging();
}

}  // namespace vantor
