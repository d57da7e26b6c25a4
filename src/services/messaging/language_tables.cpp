#include "services/messaging/language_tables.h"

#include "core/handler.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "vantor/messaging.h"

namespace vantor {
namespace {

constexpr std::string_view kTablesKey = R"(HKEY_LOCAL_MACHINE\Comm\Cellular\Ril\SMS\NLTables)";

constexpr auto kValueNotFound = static_cast<HRESULT>(0x80070002);
constexpr DWORD kMaxLanguages = 1024;  // far more than there are language numbers
constexpr std::size_t kMaxLineLength = 258;
constexpr std::size_t kPathCapacity = 260;

void SkipWhiteSpace(Cursor& file) {
    while (file.MatchPrefix(" ") || file.MatchPrefix("\t") || file.MatchPrefix("\r") || file.MatchPrefix("\n"))
        continue;
}

template <class Value>
bool ReadHexValue(Cursor& file, Value& value) {
    SkipWhiteSpace(file);
    if (!file.MatchPrefix("0x")) file.SkipOptional("0X");
    DWORD number = 0;
    if (!file.ReadHex(number)) return false;
    value = static_cast<Value>(number);
    return true;
}

bool ReadNLDecodeTable(Cursor& file, NLTableRecord::DecodeTable& table) {
    return std::ranges::all_of(std::span(table).first(std::size(table) - 1),
                               [&](WCHAR& character) { return ReadHexValue(file, character); });
}

bool ReadNLEncodeTable(Cursor& file, NLTableRecord::EncodeTable& table, DWORD& pairCount) {
    DWORD count = 0;
    SkipWhiteSpace(file);
    if (!file.ReadDecimal(count) || count == 0 || count > std::size(table)) return false;
    for (auto& pair : std::span(table).first(count)) {
        if (!ReadHexValue(file, pair[0]) || !ReadHexValue(file, pair[1])) return false;
    }
    pairCount = count;
    return true;
}

struct Section {
    std::string_view name;
    DWORD bit;
    bool (*read)(Cursor& file, NLTableRecord& record);
};

constexpr Section kSections[] = {
    {"LSDecode", NLTableRecord::kLockingDecode,
     [](Cursor& file, NLTableRecord& record) { return ReadNLDecodeTable(file, record.lockingDecode); }},
    {"SSDecode", NLTableRecord::kSingleDecode,
     [](Cursor& file, NLTableRecord& record) { return ReadNLDecodeTable(file, record.singleDecode); }},
    {"LSEncode", NLTableRecord::kLockingEncode,
     [](Cursor& file, NLTableRecord& record) {
         return ReadNLEncodeTable(file, record.lockingEncode, record.lockingEncodeCount);
     }},
    {"SSEncode", NLTableRecord::kSingleEncode,
     [](Cursor& file, NLTableRecord& record) {
         return ReadNLEncodeTable(file, record.singleEncode, record.singleEncodeCount);
     }},
};

bool ReadLine(Cursor& file, std::string_view& line) {
    if (!file.ReadUntilChar('\n', line) || !file.MatchPrefix("\n")) return false;
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line.size() <= kMaxLineLength;
}

// Only a section that is there in full gets its bit; the others are still read after one that is not.
void LoadNLTableFile(std::u16string_view path, NLTableRecord& record) {
    const auto content = platform::ReadTextFile(path);
    if (!content) return;
    Cursor file(*content);
    for (std::string_view line; ReadLine(file, line);) {
        for (const Section& section : kSections) {
            if (line != section.name || (record.params & section.bit)) continue;
            if (section.read(file, record)) record.params |= section.bit;
        }
    }
}

void ReadLanguage(std::string_view name, NLTableRecord& record) {
    DWORD number = 0;
    if (!Cursor(name).ReadDecimal(number) || static_cast<BYTE>(number) == 0) return;
    record.cbSize = sizeof record;
    record.params = NLTableRecord::kLanguage;
    record.language = static_cast<BYTE>(number);

    const std::string key = Format("%s\\%s", kTablesKey, name);
    if (const auto locale = GetRegistryDWORD(key, "LocalePrimaryLanguage")) {
        record.localePrimaryLanguage = static_cast<WORD>(*locale);
        record.params |= NLTableRecord::kLocale;
    }
    if (const auto path = GetRegistryString(key, "NLTableURI", kPathCapacity)) LoadNLTableFile(*path, record);
}

HRESULT ParseGetSMSNLTableList(Cursor /*reply*/, Blob& result) {
    const auto count = GetRegistryDWORD(kTablesKey, "NumOfLanguages");
    if (!count) return kValueNotFound;
    if (*count == 0) return E_FAIL;
    if (*count > kMaxLanguages) return E_OUTOFMEMORY;

    std::vector<NLTableRecord> records(*count);
    const std::vector<std::string> names = platform::registry::SubKeyNames(kTablesKey);
    for (std::size_t i = 0; i < std::min(records.size(), names.size()); ++i) ReadLanguage(names[i], records[i]);
    DebugPrint("ParseGetSMSNLTableList():SUCCEEDED ");
    result = Blob::OfArray(records);
    return S_OK;
}

}  // namespace

HRESULT RILDrv_GetSMSNLTableList(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    DebugPrint("RILDrv_GetSMSNLTableList() ");
    return QueueCmd(instance,
                    {.api = Api::GetSMSNLTableList, .options = CmdOpt::NotSent, .parser = ParseGetSMSNLTableList});
}

}  // namespace vantor
