#include "services/calls/incoming_call.h"

#include "core/handler.h"
#include "core/shared_area.h"
#include "core/util/address.h"
#include "core/util/fresh_start.h"
#include "radio/init_strings.h"
#include "radio/phone_info.h"
#include "services/calls/auto_pickup.h"
#include "services/calls/call_firewall.h"
#include "services/calls/call_led.h"
#include "services/calls/call_type.h"
#include "services/calls/caller_id.h"
#include "services/calls/info_class.h"
#include "services/calls/party_fields.h"

namespace vantor {

std::atomic<bool> g_fVideoRingSeen = false;
const StartsAfresh kFreshStart(g_fVideoRingSeen);

namespace {

constexpr ServiceInfoRecord Bearer(BOOL synchronous, BOOL transparent) {
    return {sizeof(ServiceInfoRecord), ServiceInfoRecord::kSynchronous | ServiceInfoRecord::kTransparent, synchronous,
            transparent};
}

constexpr std::string_view kVideoBearer = "SYNC";
constexpr Mapping<std::string_view, ServiceInfoRecord> kBearers[] = {
    {"ASYNC", Bearer(FALSE, TRUE)},
    {kVideoBearer, Bearer(TRUE, TRUE)},
    {"REL ASYNC", Bearer(FALSE, FALSE)},
    {"REL SYNC", Bearer(TRUE, FALSE)},
};

// Another way for the modem to name a voice call to the alternate line.
constexpr DWORD kAuxiliaryVoiceClass = 256;
constexpr Mapping<DWORD, CallType> kWaitingClasses[] = {
    {InfoClass::Voice, CallType::Voice},
    {kLine2VoiceClass, CallType::Voice},
    {kAuxiliaryVoiceClass, CallType::Voice},
    {InfoClass::Data, CallType::Data},
    {InfoClass::SynchronousData, CallType::Data},
    {InfoClass::AsynchronousData, CallType::Data},
    {InfoClass::PacketAccess, CallType::Data},
    {InfoClass::PadAccess, CallType::Data},
    {InfoClass::Fax, CallType::Fax},
};

void PublishRingingLine(bool line2) {
    SetRegistryDWORD(Key::Driver, "RingingAddressId", line2);
}

void PublishCallerNumber(std::string_view number) {
    SetRegistryString(Key::PhoneInfo, "MTCallID", number.empty() ? u" " : AnsiToWide(number));
}

void AnnounceRing(CResponse& report, CallType type, const std::optional<ServiceInfoRecord>& bearer = std::nullopt) {
    RingInfoRecord ring{.params = RingInfoRecord::kCallType | RingInfoRecord::kAddressId, .callType = type};
    if (type == CallType::Data) {
        ring.params |= RingInfoRecord::kServiceInfo;
        ring.serviceInfo = bearer.value_or(Bearer(FALSE, FALSE));
    }
    report.SetReport(Notify::Ring, ring);
}

void OnVoiceRing(CResponse& report) {
    SetCallState(CallState::VoiceRinging);
    CheckAutoPick();
    const auto type = IsCallTypePlugInEnabled() ? GetCurrentCallType() : CallType::Voice;
    if (type) {
        AnnounceRing(report, *type);
    } else if (!g_fCallerIdEnabled) {  // no number will come to tell the type by
        BroadcastNotification(Notify::Ring);
        BroadcastNotification(Notify::CallerId);
    }
}

// The video-call program takes over from here; the phone application gets a ring that says nothing.
void OnVideoRing(CResponse& report) {
    CheckAutoPick();
    DebugPrint("ParseExtRing: ParseNotification: An incoming VT call.");
    SetCallState(CallState::VideoRinging | CallState::VideoCall);
    BroadcastNotification(Notify::VideoRing);
    if (!g_fCallerIdEnabled) BroadcastNotification(Notify::CallerId);
    report.SetReport(Notify::Ring);
}

// <number>,<type>. The replies "+CLIP: 1,1", "+COLP: 1,1" and "+CCWA: 1,1" fail here.
bool ReadNumber(Cursor& line, RemotePartyRecord& party, std::string_view& number) {
    TypedField field;
    if (!ReadTypedField(line, field)) return false;
    number = field.text.value_or("");
    if (!field.HasContent()) return true;
    party.params |= RemotePartyRecord::kAddress;
    return field.ToAddress(party.address);
}

// [,<subaddr>,<satype>]
bool ReadSubAddress(Cursor& line, RemotePartyRecord& party) {
    TypedField field;
    if (line.MatchComma() && !ReadTypedField(line, field)) return false;
    if (!field.HasContent()) return true;
    party.params |= RemotePartyRecord::kSubAddress;
    party.subAddress = field.ToSubAddress();
    return true;
}

// [,<alpha>]
void ReadName(Cursor& line, RemotePartyRecord& party) {
    if (line.MatchComma() && ReadAlphaName(line, party.description) == AlphaName::Read)
        party.params |= RemotePartyRecord::kDescription;
}

// [,<CLI validity>]
bool ReadValidity(Cursor& line, RemotePartyRecord& party) {
    using enum NumberValidity;
    constexpr Mapping<DWORD, NumberValidity> kValidities[] = {
        {0, Valid}, {1, Withheld}, {2, Unavailable}, {3, Payphone}};
    if (!line.MatchComma()) return true;
    if (!line.ReadMapped(kValidities, party.validity)) return false;
    if (party.validity == Payphone && !g_fCustomerCallFeatures) {
        DebugPrint("ParseRemotePartyInfo: Set to unavailable call type.");
        party.validity = Unavailable;
    }
    party.params |= RemotePartyRecord::kValidity;
    return true;
}

void OnCallerKnown(const RemotePartyRecord& caller, bool rejected) {
    if (rejected) {
        ClearPendingCallType();
    } else {
        ReleaseHeldRing();
        ResolveRingByCaller(caller);
    }
    SetCallLed(CallLed::Ringing);
}

}  // namespace

// +CRING: [AUX ]<type>
bool ParseExtRing(CResponse& report, Cursor& line) {
    const bool line2 = line.MatchPrefix("AUX ");
    std::string_view type;
    if (!line.ReadUntilChar('\r', type)) return false;

    PublishRingingLine(line2);
    g_fVideoRingSeen = type == kVideoBearer;
    if (type == "VOICE") {
        OnVoiceRing(report);
    } else if (type == kVideoBearer) {
        OnVideoRing(report);
    } else if (const auto bearer = ToClient(kBearers, type)) {
        AnnounceRing(report, CallType::Data, bearer);
    } else {
        AnnounceRing(report, type == "FAX" ? CallType::Fax : CallType::Unknown);
    }

    g_fWakeDevice = GetPhoneInfo(PhoneInfo::RingCount) == 1;
    if (g_fWakeDevice) DebugPrint("CRING:Set system on for the first CRING.");
    HoldRingForFirewall(report);
    return true;
}

// +CR: <type>
bool ParseServiceReport(CResponse& report, Cursor& line) {
    std::string_view type;
    if (!line.ReadUntilChar('\r', type)) return false;
    if (const auto bearer = ToClient(kBearers, type)) {
        report.SetReport(Notify::DataServiceNegotiated, *bearer);
    } else {
        report.SkipLines(1, line);
    }
    return true;
}

// +CLIP: <number>,<type>[,<subaddr>,<satype>[,<alpha>[,<CLI validity>]]], and +COLP without the last.
bool ParseRemotePartyInfo(CResponse& report, Cursor& line, RemoteParty party) {
    const bool isCaller = party == RemoteParty::Caller;
    RemotePartyRecord record;
    std::string_view number;
    if (!ReadNumber(line, record, number) || !ReadSubAddress(line, record)) return false;
    ReadName(line, record);
    if ((isCaller && !ReadValidity(line, record)) || !AtLineEnd(line)) return false;

    PublishCallerNumber(number);
    // The connected line is that of the user's own call: the firewall turns away only calls that come in.
    report.suppressed = isCaller && RejectByFirewall(number);
    if (isCaller) OnCallerKnown(record, report.suppressed);
    report.SetReport(isCaller ? Notify::CallerId : Notify::DialedId, record);
    return true;
}

// +CCWA: <number>,<type>,<class>[,<alpha>[,<CLI validity>]]
bool ParseCallWaitingInfo(CResponse& report, Cursor& line) {
    CallWaitingInfoRecord call{.params = CallWaitingInfoRecord::kCallType};
    std::string_view number;
    DWORD callClass = 0;
    if (!ReadNumber(line, call.caller, number) || !line.MatchComma() || !line.ReadDecimal(callClass)) return false;
    ReadName(line, call.caller);
    if (!ReadValidity(line, call.caller) || !AtLineEnd(line)) return false;

    if (call.caller.params != 0) call.params |= CallWaitingInfoRecord::kCaller;
    call.callType = ToClient(kWaitingClasses, callClass).value_or(CallType::Unknown);
    call.addressId = IsOneOf(callClass, kLine2VoiceClass, kAuxiliaryVoiceClass);
    PublishCallerNumber(number);
    PublishRingingLine(callClass == kLine2VoiceClass);
    report.suppressed = RejectByFirewall(number);
    if (!report.suppressed) ResolveWaitingCallType(call);
    report.SetReport(Notify::CallWaiting, call);
    return true;
}

}  // namespace vantor
