#include "services/network/sim_broadcast_ids.h"

#include "core/handler.h"
#include "platform/registry.h"
#include "services/messaging/message_setup.h"
#include "services/sim/service_table.h"
#include "services/sim/sim_file_ids.h"

namespace vantor {
namespace {

constexpr WORD kUnusedId = 0xFFFF;

std::string SubKey(std::string_view name) {
    return Format("%s\\%s", Key::CellBroadcast, name);
}

std::string EmptiedSubKey(std::string_view name) {
    std::string key = SubKey(name);
    platform::registry::DeleteTree(key);
    platform::registry::CreateKey(key);
    return key;
}

void DeleteUserChannels() {
    constexpr DWORD kMostItems = 0x10000;  // there are no more identifiers
    const DWORD count = std::min(GetCellBroadcastItemCount(), kMostItems);
    for (DWORD item = 0; item < count; ++item) platform::registry::DeleteTree(SubKey(Format("item%d", item)));
    SetRegistryDWORD(Key::CellBroadcast, "CH0", 0);
    SetRegistryDWORD(Key::CellBroadcast, "0", 0);
}

// Channel 0, the index of the others, has a switch of its own.
void ReplaceUserChannels(std::span<const WORD> ids) {
    DeleteUserChannels();
    DWORD count = 0;
    for (const WORD id : ids) {
        if (id == 0) {
            SetRegistryDWORD(Key::CellBroadcast, "CH0", 1);
            continue;
        }
        const std::string key = SubKey(Format("item%d", count++));
        SetRegistryDWORD(key, "bChecked", 1);
        SetRegistryString(key, "Name", AnsiToWide(std::to_string(id)));
        SetRegistryDWORD(key, "Number", id);
    }
    SetRegistryDWORD(Key::CellBroadcast, "TotalItems", count);
}

}  // namespace

bool ReadCBMIData(const EONS::Load& load) {
    const Bytes file = load.ReadFile(EF::CBMI);
    if (file.empty()) return false;
    SetRegistryDWORD(Key::CellBroadcast, "CBMI_Size", file.size() / sizeof(WORD));

    const std::string key = EmptiedSubKey("CBMI");
    std::vector<WORD> ids;
    ByteReader reader(file);
    for (WORD id = 0; reader.ReadBigEndian(id) && id != kUnusedId; ids.push_back(id)) {
        SetRegistryDWORD(key, Format("CBMI%d", ids.size()), id);
    }
    if (GetRegistryBOOL(Key::PhoneSetting, "EnableCSCBFromSIM")) ReplaceUserChannels(ids);
    return true;
}

bool ReadCBMIRData(const EONS::Load& load) {
    const Bytes file = load.ReadFile(EF::CBMIR);
    if (file.empty()) return false;
    SetRegistryDWORD(Key::CellBroadcast, "CBMIR_Size", file.size() / (2 * sizeof(WORD)));

    const std::string key = EmptiedSubKey("CBMIR");
    ByteReader reader(file);
    WORD low = 0;
    WORD high = 0;
    for (DWORD range = 0; reader.ReadBigEndian(low) && reader.ReadBigEndian(high); ++range) {
        if (low == kUnusedId && high == kUnusedId) break;
        SetRegistryDWORD(key, Format("CBMIRMin%d", range), low);
        SetRegistryDWORD(key, Format("CBMIRMax%d", range), high);
    }
    return true;
}

bool ReadLanguagePreference(const EONS::Load& load) {
    // The codes of 3GPP TS 23.038 clause 5, as the settings screen lists them. The place behind them means all.
    constexpr BYTE kLanguages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x20};
    const Bytes file = load.ReadFile(EF::LP);
    if (file.empty()) return false;
    KeepSimLanguagePreference(file.front());
    SetRegistryDWORD(Key::CellBroadcast, "Language", std::ranges::find(kLanguages, file.front()) - kLanguages);
    return true;
}

void ClearSizesOfMissingBroadcastFiles() {
    if (!HasAll(SIMSupportFlag, SimSupport::CBMI)) SetRegistryDWORD(Key::CellBroadcast, "CBMI_Size", 0);
    if (!HasAll(SIMSupportFlag, SimSupport::CBMIR)) SetRegistryDWORD(Key::CellBroadcast, "CBMIR_Size", 0);
}

}  // namespace vantor
