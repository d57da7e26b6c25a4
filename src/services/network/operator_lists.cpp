#include "services/network/operator_lists.h"

#include "core/handler.h"
#include "radio/sim_state.h"
#include "services/network/names_record.h"
#include "services/network/operator_names.h"

namespace vantor {
namespace {

using Entry = OperatorInfoRecord;
using Names = OperatorNamesRecord;

enum class Verdict { Keep, Skip, FailReply };

void CompleteEntry(Entry& entry) {
    if (entry.names.params & (Names::kLongName | Names::kShortName | Names::kNumeric)) entry.params |= Entry::kNames;
    FillOperatorLongName(entry.names);
}

// <stat>,"<long>","<short>","<numeric>"[,<AcT>])
Verdict ReadAvailableNetwork(Cursor group, Entry& entry) {
    DWORD status = 0;
    if (!group.ReadDecimal(status)) return Verdict::Skip;
    entry.status = status <= Raw(OperatorStatus::Forbidden) ? OperatorStatus{status} : OperatorStatus::Unknown;
    entry.params |= Entry::kStatus;

    for (const DWORD format : {ModemFormat::Long, ModemFormat::Short, ModemFormat::Numeric}) {
        if (!group.MatchComma() || !ReadOperatorText(group, format, entry.names)) return Verdict::Skip;
    }
    if (DWORD technology = 0; group.MatchComma()) {
        if (!group.ReadDecimal(technology)) return Verdict::FailReply;
        if (GetRegistryBOOL(Key::PhoneSetting, "EnableMSFTShowRAT")) {
            entry.names.params |= ToClient(kTechnologyBits, technology).value_or(0);
        }
    }
    return group.MatchPrefix(")") ? Verdict::Keep : Verdict::Skip;
}

// Past the closing parenthesis. A name may hold one too.
bool SkipGroup(Cursor& line) {
    while (line.Rest().find('"') < line.Rest().find(')')) {
        if (!line.FindAndSkip("\"") || !line.FindAndSkip("\"")) return false;
    }
    return line.FindAndSkip(")");
}

// The modem lists a network once for each technology; the user is offered it once.
void AddOrMerge(std::vector<Entry>& list, const Entry& entry) {
    constexpr std::size_t kMostRemembered = 30;
    constexpr std::string_view kBoth = " (2G/3G)";
    for (Entry& earlier : std::span(list).first(std::min(list.size(), kMostRemembered))) {
        if (std::string_view(earlier.names.numeric) != entry.names.numeric) continue;
        if (GetRegistryBOOL(Key::PhoneSetting, "ShowRATOnGetOperatorList") &&
            !Contains(earlier.names.longName, kBoth)) {
            CopyName(earlier.names.longName, Format("%s%s", earlier.names.longName, kBoth));
        }
        return;
    }
    list.push_back(entry);
}

// +COPS: (<network>),(<network>),,(<modes>),(<formats>)
HRESULT ParseGetOperatorList(Cursor reply, Blob& result) {
    std::string_view groups;
    if (!reply.MatchLineStart("+COPS: ") || !reply.ReadUntilChar('\r', groups) || !reply.MatchCrLf()) return E_FAIL;

    std::vector<Entry> list;
    for (Cursor line(groups); line.MatchPrefix("(");) {
        Entry entry;
        const Verdict verdict = ReadAvailableNetwork(line, entry);
        if (verdict == Verdict::FailReply) return E_FAIL;
        if (verdict == Verdict::Keep) {
            CompleteEntry(entry);
            AddOrMerge(list, entry);
        }
        if (!SkipGroup(line) || !line.FindAndSkip(",")) break;
    }
    result = Blob::OfArray(list);
    return S_OK;
}

bool ReadPreferredNumeric(Cursor& line, Names& names) {
    constexpr std::size_t kLongest = 19;
    std::string_view digits;
    if (!line.ReadQuotedString(digits, kLongest)) return false;
    if (!digits.empty()) SetNumeric(names, NetworkCodeOf(digits));
    return true;
}

// <GSM>,<GSM compact>,<UTRAN>
bool ReadPreferredTechnology(Cursor& line, Names& names) {
    DWORD gsm = 0;
    DWORD compact = 0;
    DWORD utran = 0;
    if (!line.ReadDecimal(gsm) || !line.MatchComma() || !line.ReadDecimal(compact) || !line.MatchComma() ||
        !line.ReadDecimal(utran)) {
        return false;
    }
    if (utran == 1) {
        if (gsm != 1) names.params |= Names::kUtran;  // with both, the entry is for any technology
    } else if (compact == 1) {
        names.params |= Names::kGsmCompact;
    } else if (gsm == 1) {
        names.params |= Names::kGsm;
    }
    return true;
}

// <index>,<format>,"<operator>"[,<technologies>]
Verdict ReadPreferredNetwork(Cursor line, Entry& entry) {
    DWORD format = 0;
    if (!line.ReadDecimal(entry.index) || !line.MatchComma() || !line.ReadDecimal(format) || !line.MatchComma()) {
        return Verdict::Skip;
    }
    if (!ToClient(kOperatorFormats, format)) return Verdict::FailReply;
    entry.params |= Entry::kIndex;

    const bool named = format == ModemFormat::Numeric ? ReadPreferredNumeric(line, entry.names)
                                                      : ReadOperatorText(line, format, entry.names);
    return named && (!line.MatchComma() || ReadPreferredTechnology(line, entry.names)) ? Verdict::Keep : Verdict::Skip;
}

HRESULT ParseGetPreferredOperatorList(Cursor reply, Blob& result) {
    std::vector<Entry> list;
    while (reply.MatchLineStart("+CPOL: ")) {
        Entry entry;
        const Verdict verdict = ReadPreferredNetwork(reply, entry);
        if (verdict == Verdict::FailReply || !reply.SkipPastCrLf()) return E_FAIL;
        if (verdict == Verdict::Skip) continue;
        CompleteEntry(entry);
        list.push_back(entry);
    }
    result = Blob::OfArray(list);
    return S_OK;
}

}  // namespace

HRESULT RILDrv_GetOperatorList(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = "AT+COPS=?\r", .api = Api::GetOperatorList, .parser = ParseGetOperatorList});
}

HRESULT RILDrv_GetPreferredOperatorList(CRilInstanceHandle& instance, OperatorFormat format) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto modemFormat = ToModem(kOperatorFormats, format);
    if (!modemFormat) return E_INVALIDARG;
    return QueueCmd(instance, {.text = Format("AT+CPOL=,%u;+CPOL?\r", *modemFormat),
                               .api = Api::GetPreferredOperatorList,
                               .parser = ParseGetPreferredOperatorList});
}

HRESULT RILDrv_AddPreferredOperator(CRilInstanceHandle& instance, DWORD index, const Names& names) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto chosen = ChooseOperatorText(names);
    if (!chosen) return E_INVALIDARG;

    const std::string place = index == kFirstFreeOperatorIndex ? "" : std::to_string(index);
    const bool alsoUtran = g_dwSimCardType.load() > SimCardType::Sim;
    return QueueCmd(instance,
                    {.text = Format("AT+CPOL=%s,%u,\"%s\",1,0,%u\r", place, chosen->format, chosen->text, alsoUtran),
                     .api = Api::AddPreferredOperator});
}

HRESULT RILDrv_RemovePreferredOperator(CRilInstanceHandle& instance, DWORD index) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = Format("AT+CPOL=%u\r", index), .api = Api::RemovePreferredOperator});
}

}  // namespace vantor
