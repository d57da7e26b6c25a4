#include "services/calls/forwarding.h"

#include "core/handler.h"
#include "core/util/address.h"
#include "radio/init_strings.h"
#include "services/calls/alternate_line.h"
#include "services/calls/cfu_state.h"
#include "services/calls/dialer_string.h"
#include "services/calls/forwarding_replies.h"
#include "services/calls/info_class.h"
#include "services/calls/service_status.h"

namespace vantor {
namespace {

struct ReasonRow {
    ForwardingReason client;
    DWORD modem;
    std::string_view serviceCode;
};

constexpr ReasonRow kReasons[] = {
    {ForwardingReason::Unconditional, 0, "21"}, {ForwardingReason::Busy, 1, "67"},
    {ForwardingReason::NoReply, 2, "61"},       {ForwardingReason::NotReachable, 3, "62"},
    {ForwardingReason::All, 4, "002"},          {ForwardingReason::AllConditional, 5, "004"},
};

constexpr DWORD kQueryMode = 2;
constexpr DWORD kRegistrationMode = 3;
constexpr DWORD kErasureMode = 4;

// How the dialled string of an operation starts: the procedure, a service code, and the sequel.
struct Form {
    std::string_view procedure;
    std::string_view sequel;
};
using Operation = std::span<const Form>;

constexpr Form kQuery[] = {{"*#", "#"}, {"*#", "*"}};
constexpr Form kRegistration[] = {{"**", "*"}, {"*", "*"}};
constexpr Form kErasure[] = {{"##", "*"}};
constexpr Form kSwitching[] = {{"*", "**11"}, {"#", "**11"}};

// The <class> to send, and the line that this is about.
struct Target {
    std::optional<DWORD> classes;
    std::optional<ForwardingLine> line;
    bool fromMenu = false;
};

constexpr Target kLine2{kLine2VoiceClass, ForwardingLine::Line2};
constexpr Target kBothLines{std::nullopt, ForwardingLine::Both};

const ReasonRow* FindReason(ForwardingReason reason) {
    const auto* row = std::ranges::find(kReasons, reason, &ReasonRow::client);
    return row != std::end(kReasons) ? row : nullptr;
}

bool WasDialledAs(Operation operation, std::string_view dialled) {
    for (const std::string_view serviceCode : {"21", "61", "62", "67"}) {
        for (const auto& [procedure, sequel] : operation) {
            Cursor text(dialled);
            if (text.MatchPrefix(procedure) && text.MatchPrefix(serviceCode) && text.MatchPrefix(sequel)) return true;
        }
    }
    return false;
}

// <procedure><service code>*<number>*89 and then '#' or a further field.
bool NamesLine2(Operation operation, const ReasonRow& reason, std::string_view dialled) {
    const auto startsAlike = [&](const Form& form) { return dialled.starts_with(form.procedure.front()); };
    if (std::ranges::none_of(operation, startsAlike)) return false;
    Cursor text(dialled);
    while (text.MatchPrefix("*") || text.MatchPrefix("#")) continue;
    std::string_view number;
    return text.MatchPrefix(reason.serviceCode) && text.MatchPrefix("*") && text.ReadUntilChar('*', number) &&
           !Contains(number, "#") && (text.LooksAt("*89#") || text.LooksAt("*89*"));
}

Target CurrentLine(std::optional<DWORD> classesOfLine1) {
    if (g_dwCurrentAddressId != 0) return {kLine2VoiceClass, ForwardingLine::Line2, true};
    return {classesOfLine1, ForwardingLine::Line1, true};
}

Target TargetOfQuery(DWORD classes) {
    if (classes == kDefaultClasses) return kBothLines;
    if (classes != 0)
        return {classes, classes & InfoClass::Voice ? std::optional{ForwardingLine::Line1} : std::nullopt};

    constexpr std::size_t kWithoutClassField = 8;  // "*#21*89#" has the 89 where a number would be
    const std::string dialled = ReadDialerMMIString().value_or("");
    if (!WasDialledAs(kQuery, dialled)) return CurrentLine(std::nullopt);
    return dialled.size() > kWithoutClassField && dialled.ends_with("*89#") ? kLine2 : kBothLines;
}

Target TargetOfChange(Operation operation, const ReasonRow& reason, DWORD classes) {
    const std::string dialled = ReadDialerMMIString().value_or("");
    if (classes == 0) return NamesLine2(operation, reason, dialled) ? kLine2 : kBothLines;
    if (classes == InfoClass::Voice && !WasDialledAs(operation, dialled)) return CurrentLine(InfoClass::Voice);
    return {classes, ForwardingLine::Line1};
}

HRESULT QueueForwarding(CRilInstanceHandle& instance, const Target& target, CommandSpec command) {
    if (target.line) g_dwPreviousCFLine = *target.line;
    DeleteDialerMMIString();
    return QueueCmd(instance, std::move(command));
}

std::string CommandWithoutNumber(const ReasonRow& reason, DWORD mode, const Target& target) {
    return target.classes ? Format("AT+CCFC=%u,%u,,,%u\r", reason.modem, mode, *target.classes)
                          : Format("AT+CCFC=%u,%u\r", reason.modem, mode);
}

HRESULT ChangeWithoutNumber(CRilInstanceHandle& instance, Api api, const ReasonRow& reason, DWORD mode, DWORD classes) {
    const Operation operation = api == Api::RemoveCallForwarding ? Operation(kErasure) : kSwitching;
    Target target = TargetOfChange(operation, reason, classes);
    if (classes == kDefaultClasses) target.classes.reset();
    if (target.line == ForwardingLine::Both && g_switches.CFForPelmarco)
        target = {InfoClass::All, ForwardingLine::Line2};
    return QueueForwarding(instance, target, {.text = CommandWithoutNumber(reason, mode, target), .api = api});
}

// One operator's mailbox is called under one number and forwarded to under another.
std::optional<std::string> NumberToForwardTo(const std::string& number) {
    constexpr std::size_t kCapacity = 260;
    const auto forUser = GetRegistryString(Key::Driver, "EMVMailforUser", kCapacity);
    const auto forCaller = GetRegistryString(Key::Driver, "EMVMailforCaller", kCapacity);
    return forCaller && forUser == AnsiToWide(number) ? CheckOutsideText(*forCaller, Field::Quoted) : number;
}

bool CoversNoReply(ForwardingReason reason) {
    return IsOneOf(reason, ForwardingReason::NoReply, ForwardingReason::All, ForwardingReason::AllConditional);
}

}  // namespace

HRESULT RILDrv_GetCallForwardingSettings(CRilInstanceHandle& instance, ForwardingReason reason, DWORD infoClasses) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const ReasonRow* row = FindReason(reason);
    if (!row) return E_INVALIDARG;

    // Only a query that takes in voice calls has a line.
    const Target target = TargetOfQuery(MapInfoClasses(infoClasses));
    const auto cfuLine = reason == ForwardingReason::Unconditional ? target.line : std::nullopt;
    if (cfuLine) DebugPrint("RilDrv : RILDrv_GetCallForwardingSettings :: g_fCFUCommandQuery: TRUE");
    return QueueForwarding(instance, target,
                           {.text = CommandWithoutNumber(*row, kQueryMode, target),
                            .api = Api::GetCallForwardingSettings,
                            .parser = [cfuLine](Cursor reply, Blob& result) {
                                return ParseGetCallForwardingSettings(reply, result, cfuLine);
                            }});
}

// AT+CCFC=<reason>,3,<number>,<type>[,<class>[,<subaddr>,<satype>,<time>]]
HRESULT RILDrv_AddCallForwarding(CRilInstanceHandle& instance, ForwardingReason reason,
                                 const CallForwardingRecord& settings) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const ReasonRow* row = FindReason(reason);
    const auto address = GetAddressDialTextAndTOA(settings.address);
    if (!row || !address ||
        !HasAll(settings.params, CallForwardingRecord::kAddress | CallForwardingRecord::kInfoClasses))
        return E_INVALIDARG;

    DWORD classes = MapInfoClasses(settings.infoClasses);
    if (classes == 0 && g_switches.CFForPelmarco) classes = InfoClass::All;
    const Target target = TargetOfChange(kRegistration, *row, classes);
    DebugPrint("RilDrv : RILDrv_AddCallForwarding :: fIsMenuCommand: %d", target.fromMenu);
    const auto number = target.fromMenu && g_fCauseNoCLIEM ? NumberToForwardTo(address->text) : address->text;
    if (!number) return E_INVALIDARG;

    std::string text =
        Format("AT+CCFC=%u,%u,\"%s\",%u", row->modem, kRegistrationMode, *number, address->typeOfAddress);
    if (target.classes) text += Format(",%u", *target.classes);
    if ((settings.params & CallForwardingRecord::kNoReplyTime) && CoversNoReply(reason)) {
        text += Format("%s,,,%u", target.classes ? "" : ",", settings.noReplyTime);
    }
    return QueueForwarding(instance, target, {.text = text + "\r", .api = Api::AddCallForwarding});
}

HRESULT RILDrv_RemoveCallForwarding(CRilInstanceHandle& instance, ForwardingReason reason, DWORD infoClasses) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const ReasonRow* row = FindReason(reason);
    if (!row) return E_INVALIDARG;
    return ChangeWithoutNumber(instance, Api::RemoveCallForwarding, *row, kErasureMode, MapInfoClasses(infoClasses));
}

HRESULT RILDrv_SetCallForwardingStatus(CRilInstanceHandle& instance, ForwardingReason reason, DWORD infoClasses,
                                       ServiceStatus status) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const ReasonRow* row = FindReason(reason);
    const auto mode = ModeOfStatus(status);
    if (!row || !mode) return E_INVALIDARG;

    if (GetRegistryDWORD(Key::Driver, "CFWorkaround") == 1U) {
        SetRegistryDWORD(Key::Driver, "CFWorkaround", 0);
        infoClasses = kTeleserviceClasses;
    }
    return ChangeWithoutNumber(instance, Api::SetCallForwardingStatus, *row, *mode, MapInfoClasses(infoClasses));
}

void AnnounceForwardingChange(const CCommand& command, const CResponse& response) {
    if (ChangesForwarding(command.api) && response.IsOk()) BroadcastDWORDNotification(Notify::ForwardingChanged, 1);
}

}  // namespace vantor
