#include "services/network/operator_table.h"

#include "core/handler.h"
#include "platform/locale.h"
#include "radio/init_strings.h"
#include "services/network/names_record.h"

namespace vantor {
namespace {

using platform::Locale;

constexpr std::size_t kMccDigits = 3;
constexpr std::size_t kLongCodeDigits = 6;

struct OperatorTableEntry {
    DWORD key;  // MCC * 100 + MNC, or MCC * 1000 + MNC for a three-digit MNC
    char longName[26];
    char country[3];
};

constexpr OperatorTableEntry kOperators[] = {
#include "operator_rows.inc"
};
static_assert(std::ranges::adjacent_find(kOperators, std::greater_equal{}, &OperatorTableEntry::key) ==
                  std::end(kOperators),
              "the keys of operators.tsv must ascend");

struct LocalName {
    Locale locale;
    DWORD key;
    std::u16string_view name;
};

constexpr LocalName kLocalNames[] = {
    {Locale::ChineseTaiwan, 45412, u"中國移動香港"}, {Locale::ChineseTaiwan, 46601, u"遠傳電信"},
    {Locale::ChineseTaiwan, 46668, u"大同電信"},     {Locale::ChineseTaiwan, 46688, u"遠傳電信"},
    {Locale::ChineseTaiwan, 46689, u"台灣之星"},     {Locale::ChineseTaiwan, 46692, u"中華電信"},
    {Locale::ChineseTaiwan, 46693, u"東信電訊"},     {Locale::ChineseTaiwan, 46697, u"台灣大哥大"},
    {Locale::ChineseTaiwan, 46699, u"泛亞電信"},     {Locale::ChineseMainland, 45412, u"中国移动香港"},
    {Locale::ChineseMainland, 46000, u"中国移动"},   {Locale::ChineseMainland, 46001, u"中国联通"},
};

const OperatorTableEntry* FindOperator(DWORD key) {
    const auto* found = std::ranges::lower_bound(kOperators, key, {}, &OperatorTableEntry::key);
    return found != std::end(kOperators) && found->key == key ? found : nullptr;
}

// Some networks fill a two-digit MNC up to three, with a zero in front or behind.
const OperatorTableEntry* FindPaddedOperator(DWORD code) {
    const DWORD mcc = code / 1000;
    const DWORD mnc = code % 1000;
    const auto* entry = mnc < 100 ? FindOperator(mcc * 100 + mnc) : nullptr;
    return !entry && mnc % 10 == 0 ? FindOperator(code / 10) : entry;
}

void GetLocalizedOperatorName(OperatorNamesRecord& names, DWORD key) {
    const Locale locale = platform::SystemLocale();
    for (const LocalName& local : kLocalNames) {
        if (local.locale != locale || local.key != key) continue;
        SetLongName(names, NarrowToFit(local.name, sizeof names.longName));
    }
}

std::string_view MncOf(std::string_view numeric) {
    return numeric.substr(std::min(kMccDigits, numeric.size()));
}

// By country, those without one last; then by name and by MNC.
std::weak_ordering CompareOperatorNames(const OperatorNamesRecord& a, const OperatorNamesRecord& b) {
    std::weak_ordering order = (a.country == kNoCountry) <=> (b.country == kNoCountry);
    if (std::is_eq(order)) order = platform::Collate(a.country, b.country);
    if (std::is_eq(order)) order = platform::Collate(a.longName, b.longName);
    if (std::is_eq(order)) order = platform::Collate(MncOf(a.numeric), MncOf(b.numeric));
    return order;
}

HRESULT ParseGetAllOperatorsList(Cursor /*reply*/, Blob& result) {
    std::vector<OperatorNamesRecord> all;
    all.reserve(std::size(kOperators));
    for (const OperatorTableEntry& entry : kOperators) {
        OperatorNamesRecord& names = all.emplace_back();
        SetLongName(names, entry.longName);
        SetNumeric(names, entry.key);
        SetCountry(names, entry.country);
    }
    std::ranges::sort(all, [](const auto& a, const auto& b) { return std::is_lt(CompareOperatorNames(a, b)); });
    result = Blob::OfArray(all);
    return S_OK;
}

// The first five or six digits; none when the table knows neither.
std::string_view HomeNetworkCode(std::string_view imsi) {
    constexpr std::string_view kCountryOfLongCodes = "310";
    const std::string_view six = imsi.substr(0, kLongCodeDigits);
    if (six.size() < kLongCodeDigits || six.find_first_not_of(kDecimalDigits) != six.npos) return {};
    if (FindOperator(NetworkCodeOf(six))) return six;

    const std::string_view five = six.substr(0, kLongCodeDigits - 1);
    if (!FindOperator(NetworkCodeOf(five))) return {};
    return five.starts_with(kCountryOfLongCodes) ? six : five;
}

// The setting is a host name such as "h-slp.mnc000.mcc111.pub.3gppnetwork.org".
void SetAgpsHostFromPLMN(std::string_view code) {
    constexpr std::size_t kCapacity = 261;
    const auto setting = GetRegistryString(Key::Agps, "DynamicURL", kCapacity);
    auto host = setting ? CheckOutsideText(*setting, Field::Unquoted) : std::nullopt;
    if (!host) return;

    const std::size_t mncPlace = host->find("000");
    const std::size_t mccPlace = host->find("111");
    const std::string mnc = Format("%03u", NetworkCodeOf(MncOf(code)));
    if (mncPlace != host->npos) host->replace(mncPlace, mnc.size(), mnc);
    if (mccPlace != host->npos) host->replace(mccPlace, kMccDigits, code.substr(0, kMccDigits));
    QueueCmdIgnoreRsp({.text = Format("AT@AGPSTLSHOSTNAME=%s\r", *host), .timeout = g_dwTimeoutCmdNoOp});
}

}  // namespace

bool LookUpInOperatorTable(OperatorNamesRecord& names) {
    const std::string_view numeric = names.numeric;
    const auto* entry = FindOperator(NetworkCodeOf(numeric));
    if (!entry && numeric.size() == kLongCodeDigits) entry = FindPaddedOperator(NetworkCodeOf(numeric));
    if (!entry) return false;
    SetLongName(names, entry->longName);
    GetLocalizedOperatorName(names, entry->key);
    SetCountry(names, entry->country);
    return true;
}

HRESULT RILDrv_GetAllOperatorsList(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance,
                    {.api = Api::GetAllOperatorsList, .options = CmdOpt::NotSent, .parser = ParseGetAllOperatorsList});
}

void CheckPLMNInTable(std::string_view imsi) {
    SetRegistryDWORD(Key::PhoneExtendFunction, "MCCMNC", 0);
    const std::string_view code = HomeNetworkCode(imsi);
    if (code.empty()) return;
    SetRegistryDWORD(Key::PhoneExtendFunction, "MCCMNC", NetworkCodeOf(code));
    SetRegistryString(Key::PhoneExtendFunction, "MCCMNC_SZ", AnsiToWide(code));
    if (!g_fAgpsTlsHostSet) SetAgpsHostFromPLMN(code);
}

}  // namespace vantor
