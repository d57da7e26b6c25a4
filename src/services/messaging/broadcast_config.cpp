#include "services/messaging/broadcast_config.h"

#include "core/handler.h"

namespace vantor {
namespace {

using Config = CellBroadcastConfigRecord;

enum Mode : DWORD { kAcceptListed, kRejectListed, kModeCount };

// The longest lists in a command and in a reply.
constexpr std::size_t kMaxIdListSent = 259;
constexpr std::size_t kMaxIdListRead = 254;
constexpr std::size_t kMaxLanguageListRead = 258;

// By the number of their bit in a language mask.
constexpr DWORD kLanguageCodes[] = {15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 32, 33, 34, 35, 36};

DWORD LanguagesIn(Range codes) {
    DWORD languages = 0;
    for (std::size_t bit = 0; bit < std::size(kLanguageCodes); ++bit) {
        if (kLanguageCodes[bit] >= codes.low && kLanguageCodes[bit] <= codes.high) languages |= 1U << bit;
    }
    return languages;
}

bool ParseBroadcastLanguageList(Cursor list, DWORD& languages) {
    languages = list.AtEnd() ? BroadcastLanguage::AllReported : 0;
    if (list.AtEnd()) return true;
    do {
        Range codes{};
        if (!list.ReadDecimal(codes.low)) return false;
        if (!list.MatchPrefix("-") || !list.ReadDecimal(codes.high)) codes.high = codes.low;
        languages |= LanguagesIn(codes);
    } while (list.MatchComma());
    return true;
}

bool ParseBroadcastMsgIDList(std::string_view list, std::vector<Range>& ranges) {
    const std::size_t count = list.empty() ? 0 : std::ranges::count(list, ',') + 1;
    return Cursor(list).ReadRangeList(ranges, count) && ranges.size() == count;
}

HRESULT ParseGetCellBroadcastMsgConfig(Cursor reply, Blob& result) {
    Config config{.params = Config::kRanges | Config::kAccept};
    DWORD mode = 0;
    std::string_view list;
    std::vector<Range> ranges;
    if (!reply.MatchLineStart("+CSCB: ") || !reply.ReadDecimalBelow(kModeCount, mode) || !reply.MatchComma() ||
        !reply.ReadQuotedString(list, kMaxIdListRead) || !ParseBroadcastMsgIDList(list, ranges)) {
        return E_FAIL;
    }
    if (reply.MatchComma()) {
        if (!reply.ReadQuotedString(list, kMaxLanguageListRead)) return E_FAIL;
        if (!ParseBroadcastLanguageList(Cursor(list), config.languages)) return E_FAIL;
        config.params |= Config::kLanguages;
    }
    if (!reply.MatchCrLf()) return E_FAIL;

    config.accept = mode == kAcceptListed;
    config.cbSize += ranges.size() * sizeof(Range);
    result = Blob::Of(config).AppendArray(ranges);
    return S_OK;
}

// The parameters behind the mode; nothing when the identifiers are too many for a command.
std::optional<std::string> AcceptedLists(const Config& config, ByteReader rangeBytes) {
    std::string lists;
    if (config.params & Config::kRanges) {
        std::vector<Range> ranges;
        for (Range range{}; rangeBytes.Read(range);) ranges.push_back(range);
        const std::string identifiers = MakeBroadcastMsgIDList(ranges);
        if (identifiers.size() > kMaxIdListSent) return std::nullopt;
        lists = Format(",\"%s\"", identifiers);
    }
    if (config.params & Config::kLanguages) {
        lists += Format("%s,\"%s\"", lists.empty() ? "," : "", MakeBroadcastLanguageList(config.languages));
    }
    return lists;
}

}  // namespace

HRESULT RILDrv_GetCellBroadcastMsgConfig(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(
        instance,
        {.text = "AT+CSCB?\r", .api = Api::GetCellBroadcastMsgConfig, .parser = ParseGetCellBroadcastMsgConfig});
}

HRESULT RILDrv_SetCellBroadcastMsgConfig(CRilInstanceHandle& instance, InputView input) {
    Config config;
    ByteView ranges;
    if (!CheckInstanceAccess(instance) || !input.Read(config)) return E_FAIL;
    if (!(config.params & Config::kAccept) || config.cbSize < sizeof config ||
        !input.ReadBytes(config.cbSize - sizeof config, ranges)) {
        return E_INVALIDARG;
    }
    const auto lists = config.accept ? AcceptedLists(config, ByteReader(ranges)) : std::string();
    if (!lists) return E_INVALIDARG;
    return QueueCmd(instance,
                    {.text = Format("AT+CSCB=%d%s;+CSAS\r", config.accept ? kAcceptListed : kRejectListed, *lists),
                     .api = Api::SetCellBroadcastMsgConfig});
}

std::string MakeBroadcastMsgIDList(std::span<const Range> ranges, std::size_t maxLength) {
    std::string list;
    for (const auto& [first, last] : ranges) {
        const char* separator = list.empty() ? "" : ",";
        const std::string piece =
            first == last ? Format("%s%u", separator, first) : Format("%s%u-%u", separator, first, last);
        if (list.size() + piece.size() > maxLength) break;
        list += piece;
    }
    return list;
}

std::string MakeBroadcastLanguageList(DWORD languages) {
    std::string list;
    // A client that writes back what it read has the mask of all 21 languages.
    if (IsOneOf(languages, BroadcastLanguage::All, BroadcastLanguage::AllReported)) return list;
    for (const DWORD code : kLanguageCodes) {
        if (languages & BroadcastLanguageBit(code)) list += Format("%s%u", list.empty() ? "" : ",", code);
    }
    return list;
}

DWORD BroadcastLanguageBit(DWORD code) {
    return LanguagesIn({code, code});
}

}  // namespace vantor
