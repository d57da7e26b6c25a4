#include "services/network/eons_cache.h"

#include "core/util/format.h"
#include "core/util/settings.h"
#include "core/util/strings.h"
#include "platform/registry.h"
#include "radio/sim_state.h"
#include "services/network/names_record.h"
#include "services/sim/service_table.h"

namespace vantor {
namespace {

namespace registry = platform::registry;

constexpr std::string_view kCacheKey = R"(HKEY_LOCAL_MACHINE\Comm\Cellular\Ril\EONS.cache)";

std::string SubKey(std::string_view name) {
    return Format("%s\\%s", kCacheKey, name);
}

// The keys of a list count from 1.
std::string EntryKey(std::string_view list, std::size_t position) {
    return Format("%s\\%d", SubKey(list), position + 1);
}

void SaveSPN(const SimNameStrings& strings) {
    SetRegistryString(SubKey("spn"), "ServiceProviderName", AnsiToWide(strings.serviceProviderName));
    SetRegistryDWORD(SubKey("spn"), "SPNDisplayCondition", strings.SPNDisplayCondition);
}

void SaveCPHSONS(const SimNameStrings& strings) {
    SetRegistryString(SubKey("cphsons"), "CPHSOperatorNameString", AnsiToWide(strings.cphsOperatorName));
}

void SaveOPL(CLockedArray<OPLEntry>& list) {
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const OPLEntry entry = list.GetAt(i);
        const std::string key = EntryKey("opl", i);
        SetRegistryString(key, "PLMN", AnsiToWide(entry.plmn));
        SetRegistryDWORD(key, "start LAC", entry.startLac);
        SetRegistryDWORD(key, "end LAC", entry.endLac);
        SetRegistryDWORD(key, "index", entry.pnnRecord);
    }
}

void SavePNN(CLockedArray<PNNEntry>& list) {
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const PNNEntry entry = list.GetAt(i);
        const std::string key = EntryKey("pnn", i);
        registry::CreateKey(key);
        if (HasAll(entry.params, PNNEntry::kLongName)) SetRegistryString(key, "long name", AnsiToWide(entry.longName));
        if (HasAll(entry.params, PNNEntry::kShortName))
            SetRegistryString(key, "short name", AnsiToWide(entry.shortName));
    }
}

// False when the list has not been saved.
bool ForEachSavedEntry(std::string_view list, const auto& read) {
    for (std::size_t i = 0; registry::KeyExists(EntryKey(list, i)); ++i) read(EntryKey(list, i));
    return registry::KeyExists(SubKey(list));
}

std::optional<std::string> SavedText(std::string_view key, std::string_view name) {
    const auto text = GetRegistryString(key, name, sizeof(PNNEntry::longName));
    return text ? std::optional{WideToAnsi(*text)} : std::nullopt;
}

}  // namespace

EONSCache::EONSCache(const EONS& loaded) {
    const State state = loaded.m_state.Load();
    m_state.Store({state.lists, state.strings});
}

HRESULT EONSCache::StartRead() {
    const auto load = std::make_shared<Load>();
    m_state.Lock()->load = load;
    ReadData(load);
    return S_OK;
}

void EONSCache::SaveCache() {
    const State state = m_state.Load();
    if (!state.lists) return;
    const DWORD support = SIMSupportFlag;
    SetRegistryDWORD(kCacheKey, "CachedSIMType", Raw(g_dwSimCardType.load()));
    SetRegistryDWORD(kCacheKey, "SIMSupportFlag", support);

    for (const std::string_view name : {"spn", "cphsons", "opl", "pnn"}) registry::DeleteTree(SubKey(name));
    if (HasAll(support, SimSupport::SPN)) SaveSPN(state.strings);
    if (HasAll(support, SimSupport::CphsOperatorName)) SaveCPHSONS(state.strings);
    if (HasAll(support, SimSupport::OPL)) SaveOPL(state.lists->opl);
    if (HasAll(support, SimSupport::PNN)) SavePNN(state.lists->pnn);
}

bool EONSCache::ReadOPLData(Load& load) {
    return ForEachSavedEntry("opl", [&](const std::string& key) {
        load.lists->opl.Add({.plmn = SavedText(key, "PLMN").value_or(""),
                             .startLac = GetRegistryDWORD(key, "start LAC").value_or(0),
                             .endLac = GetRegistryDWORD(key, "end LAC").value_or(0),
                             .pnnRecord = GetRegistryDWORD(key, "index").value_or(0)});
    });
}

bool EONSCache::ReadPNNData(Load& load) {
    return ForEachSavedEntry("pnn", [&](const std::string& key) {
        PNNEntry entry;
        if (const auto name = SavedText(key, "long name")) SetLongName(entry, *name);
        if (const auto name = SavedText(key, "short name")) SetShortName(entry, *name);
        load.lists->pnn.Add(entry);
    });
}

}  // namespace vantor
