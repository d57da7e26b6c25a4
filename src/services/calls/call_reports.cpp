#include "services/calls/call_reports.h"

#include "core/handler.h"
#include "radio/user_message.h"
#include "services/calls/call_list.h"
#include "services/calls/call_type.h"
#include "services/calls/party_fields.h"

namespace vantor {
namespace {

// The <msgType> of a progress report: the call-control message that has passed.
namespace CallMessage {
enum : DWORD { Disconnect = 1, Synchronisation = 4, Connected = 6, Release = 7, Reject = 8, Setup = 9, Count };
}

// The <code2> of +CSSU and the <code1> of +CSSI (3GPP TS 27.007 clause 7.17).
namespace Cssu {
enum : DWORD { ForwardedCall = 0, HeldCallReleased = 5, AdditionalCallForwarded = 10, Count };
}
namespace Cssi {
enum : DWORD { UnconditionalForwarding = 0, ConditionalForwarding = 1, ClosedGroupCall = 4, Count = 9 };
}

namespace Message {
enum : DWORD { UnconditionalForwarding = 19, ConditionalForwarding = 20, ForwardedOnBusy = 70, ForwardedCall = 78 };
}

struct ProgressReport {
    CallInfoRecord call;
    DWORD message = 0;
    DWORD trafficChannel = 0;
    bool hasCauseField = false;
    std::optional<DWORD> cause;
};

// [,<number>] where the number may be left empty.
std::optional<DWORD> ReadOptionalNumber(Cursor& line) {
    DWORD number = 0;
    return line.MatchComma() && line.ReadDecimal(number) ? std::optional{number} : std::nullopt;
}

// [,<number>,<type>]. Gives a field that is not complete if the line ends before or within it.
TypedField ReadOptionalTypedField(Cursor& line) {
    TypedField field;
    return line.MatchComma() && ReadTypedField(line, field) ? field : TypedField{};
}

// <cId>,<msgType>,<ibt>,<tch>[,<dir>[,<mode>[,<number>,<type>[,<alpha>[,<cause>[,<line>]]]]]]
bool ReadProgressReport(Cursor& line, ProgressReport& progress) {
    CallInfoRecord& call = progress.call;
    DWORD unused = 0;
    if (!line.ReadDecimal(call.callId) || !line.MatchComma() ||
        !line.ReadDecimalBelow(CallMessage::Count, progress.message) || !line.MatchComma() ||
        !line.ReadDecimal(unused) || !line.MatchComma() || !line.ReadDecimal(progress.trafficChannel)) {
        return false;
    }
    call.params = CallInfoRecord::kCallId | CallInfoRecord::kProgressStatus | CallInfoRecord::kDirection |
                  CallInfoRecord::kCallType;
    call.direction = ReadOptionalNumber(line).value_or(0) != 0 ? CallDirection::Incoming : CallDirection::Outgoing;
    if (!line.MatchComma() || !ReadCallType(line, call.callType)) call.callType = CallType::Voice;

    if (const TypedField number = ReadOptionalTypedField(line); number.IsComplete()) {
        if (!number.ToAddress(call.address)) return false;
        call.params |= CallInfoRecord::kAddress;
        DebugPrint("ParseCallProgressInformation: found address and type.");
    }
    if (std::string_view name; line.MatchComma()) std::ignore = line.ReadQuotedString(name);

    progress.hasCauseField = line.LooksAt(",");
    progress.cause = ReadOptionalNumber(line);
    return (!line.MatchComma() || line.ReadDecimal(unused)) && AtLineEnd(line);
}

CallProgress ProgressOf(DWORD message, CallDirection direction) {
    switch (message) {
        case CallMessage::Disconnect:
        case CallMessage::Release:
        case CallMessage::Reject: return CallProgress::Disconnected;
        case CallMessage::Connected: return CallProgress::Connected;
        case CallMessage::Setup: return CallProgress::Outgoing;
        case CallMessage::Synchronisation:
            return direction == CallDirection::Incoming ? CallProgress::Incoming : CallProgress::Outgoing;
        default: return CallProgress::Unknown;
    }
}

// The causes are those of 3GPP TS 24.008 annex H.
void ApplyCause(ProgressReport& progress) {
    constexpr DWORD kNormalClearing = 16;
    constexpr DWORD kUserBusy = 17;
    CallInfoRecord& call = progress.call;
    call.disconnectCode = DisconnectCode::Normal;

    if (!progress.cause) {
        if (!progress.hasCauseField || !IsOneOf(progress.message, CallMessage::Release, CallMessage::Reject)) return;
        call.disconnectCode = DisconnectCode::Aborted;
        DebugPrint("ParseCallProgressInformation: <CPI>no cause code - using abort or no carrier %d.",
                   Raw(call.disconnectCode));
        return;
    }
    DebugPrint("ParseCallProgressInformation: <CPI>disconnect reason for extended CPI:%d.", *progress.cause);
    if (progress.message != CallMessage::Disconnect) return;
    if (*progress.cause != kNormalClearing) {
        call.disconnectCode = *progress.cause == kUserBusy ? DisconnectCode::Busy : DisconnectCode::Aborted;
        call.params |= CallInfoRecord::kDisconnectCode;
    } else if (progress.trafficChannel == 1) {  // the network may still have a tone or an announcement to play
        call.status = AsStatus(CallProgress::Unknown);
        call.params &= ~CallInfoRecord::kProgressStatus;
        DebugPrint("ParseCallProgressInformation: <CPI>RIL_CPISTAT_DISCONNECTED changed to UNKNOWN.");
    }
}

// [,<index>[,<number>,<type>[,<subaddr>,<satype>]]]
bool ReadServiceDetails(Cursor& line, SupServiceInfoRecord& info) {
    if (const auto index = ReadOptionalNumber(line)) {
        info.index = *index;
        info.params |= SupServiceInfoRecord::kIndex;
    }
    if (const TypedField number = ReadOptionalTypedField(line); number.IsComplete()) {
        if (!number.ToAddress(info.address)) return false;
        info.params |= SupServiceInfoRecord::kAddress;
    }
    if (const TypedField subAddress = ReadOptionalTypedField(line); subAddress.IsComplete()) {
        info.subAddress = subAddress.ToSubAddress();
        info.params |= SupServiceInfoRecord::kSubAddress;
    }
    return true;
}

void TellOfForwardedCall(DWORD code) {
    if (!GetRegistryBOOL(Key::PhoneSetting, "EnableCFBMessage")) return;
    if (code == Cssu::ForwardedCall) {
        DebugPrint("ParseUnsolicitedSSInfo: This incoming call is a forwarded call");
        ShowUserMessage(Message::ForwardedCall);
    } else {
        DebugPrint("ParseUnsolicitedSSInfo: A call has been forwarded with cause CFB .");
        ShowUserMessage(Message::ForwardedOnBusy);
    }
}

}  // namespace

bool ParseCallProgressInformation(CResponse& report, Cursor& line) {
    ProgressReport progress;
    if (!ReadProgressReport(line, progress)) return false;
    CallInfoRecord& call = progress.call;
    const CallProgress status = ProgressOf(progress.message, call.direction);
    call.status = AsStatus(status);
    ApplyCause(progress);
    // As after a hang-up: the next call rings from the first ring, and its caller is judged afresh.
    if (status == CallProgress::Disconnected) StopRinging();

    CacheCallType(call);
    if (call.callId < CallTable::kSlots) g_callTable.Lock()->calls.at(call.callId) = call;
    DebugPrint("ParseCallProgressInformation: <CPI>sending notification type %d.", progress.message);
    report.SetReport(Notify::CallProgress, call);
    return true;
}

bool ParseUnsolicitedSSInfo(CResponse& report, Cursor& line) {
    SupServiceInfoRecord info;
    if (!line.ReadDecimalBelow(Cssu::Count, info.code)) return false;
    switch (info.code) {
        case Cssu::HeldCallReleased: report.SetReport(Notify::Disconnect, DisconnectReason::Remote); return true;
        case Cssu::ForwardedCall:
        case Cssu::AdditionalCallForwarded:
            if (!AtLineEnd(line)) return false;
            report.ignored = true;
            TellOfForwardedCall(info.code);
            return true;
        default:
            if (!ReadServiceDetails(line, info)) return false;
            report.SetReport(Notify::UnsolicitedSupService, info);
            return true;
    }
}

// +CSSI: <code>[,<index>]
bool ParseIntermediateSSInfo(CResponse& report, Cursor& line) {
    IntermediateSSRecord info;
    if (!line.ReadDecimalBelow(Cssi::Count, info.code)) return false;
    if (info.code == Cssi::ClosedGroupCall) {
        if (!line.MatchComma() || !line.ReadDecimal(info.index)) return false;
        info.params |= IntermediateSSRecord::kIndex;
    }
    if (!AtLineEnd(line)) return false;

    if (info.code == Cssi::ConditionalForwarding) {
        DebugPrint("PTCRB TEST-CSSI:popup CALL FORWARDED CONDITIONAL");
        ShowUserMessage(Message::ConditionalForwarding);
    } else if (info.code == Cssi::UnconditionalForwarding) {
        DebugPrint("PTCRB TEST-CSSI:popup CALL FORWARDED UNCONDITIONAL");
        ShowUserMessage(Message::UnconditionalForwarding);
    }
    report.SetReport(Notify::IntermediateSupService, info);
    return true;
}

// +CHSR: <rx>,<tx>,<aiur>,<coding>
bool ParseHSCSDReport(CResponse& report, Cursor& line) {
    constexpr DWORD kHighestUserRate = 7;
    constexpr ValueFlagRow kCodings[] = {{1, 1}, {4, 2}, {8, 4}};  // 4.8, 9.6 and 14.4 kbit/s
    HSCSDReportRecord channels;
    DWORD userRate = 0;
    DWORD coding = 0;
    if (!line.ReadDecimal(channels.receiveTimeslots) || !line.MatchComma() ||
        !line.ReadDecimal(channels.transmitTimeslots) || !line.MatchComma() || !line.ReadDecimalAbove(0, userRate) ||
        !line.MatchComma() || !line.ReadDecimal(coding)) {
        return false;
    }
    channels.airInterfaceUserRate = userRate <= kHighestUserRate ? userRate : 0;
    channels.channelCoding = ToClient(kCodings, coding).value_or(0);
    report.SetReport(Notify::HscsdNegotiated, channels);
    return true;
}

// +CCCM: "<units in hex>"
bool ParseCallMeter(CResponse& report, Cursor& line) {
    if (DWORD units = 0; line.ParseQuotedHexField(units)) {
        report.SetReport(Notify::CallMeter, units);
    } else {
        report.SkipLines(1, line);
    }
    return true;
}

}  // namespace vantor
