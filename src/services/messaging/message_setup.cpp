#include "services/messaging/message_setup.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "platform/registry.h"
#include "services/messaging/broadcast_config.h"

namespace vantor {
namespace {

constexpr std::string_view kSimIdsKey = R"(HKEY_CURRENT_USER\ControlPanel\CellBroadCast\CBMI)";
constexpr std::string_view kSimRangesKey = R"(HKEY_CURRENT_USER\ControlPanel\CellBroadCast\CBMIR)";

constexpr DWORD kNotSet = 0xFFFFFFFF;
constexpr DWORD kMaxChannels = 260;
constexpr std::size_t kMaxCommandLength = 259;
constexpr BYTE kNoSimLanguage = 0xFF;

enum SmsService : DWORD { kCircuitOnly = 1, kPacketPreferred, kCircuitPreferred };

struct Channel {
    DWORD number;
    bool checked;
};

// An entry keeps its value until a later read gets as far as it.
Guarded<std::array<Channel, kMaxChannels>> g_channels;
Guarded<std::optional<BYTE>> g_simLanguage;
const StartsAfresh kFreshStart(g_channels, g_simLanguage);

// Looking for the end of a list must not add a key to it.
std::optional<DWORD> ReadExisting(std::string_view key, std::string_view name) {
    return platform::registry::KeyExists(key) ? GetRegistryDWORD(key, name) : std::nullopt;
}

DWORD GetCellBroadcastSetting(std::string_view name) {
    return ReadExisting(Key::CellBroadcast, name).value_or(kNotSet);
}

bool IsSwitchedOn(std::string_view name) {
    return !IsOneOf(GetCellBroadcastSetting(name), 0U, kNotSet);
}

DWORD GetCellBroadcastLanguageMask() {
    constexpr DWORD kLanguageCount = 16;
    const DWORD index = GetCellBroadcastSetting("Language");
    return index < kLanguageCount ? 2U << index : BroadcastLanguage::Unspecified;
}

void ReadCellBroadcastItems(std::span<Channel> channels) {
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const std::string key = Format("%s\\item%d", Key::CellBroadcast, i);
        const auto number = ReadExisting(key, "Number");
        const auto checked = ReadExisting(key, "bChecked");
        if (!number || !checked) return;
        channels[i] = {*number, *checked != 0};
    }
}

std::vector<Range> UserChannels() {
    const auto table = g_channels.Lock();
    const std::span channels = std::span(*table).first(std::min(GetCellBroadcastItemCount(), kMaxChannels));
    ReadCellBroadcastItems(channels);

    std::vector<Range> ranges;
    if (IsSwitchedOn("CH0")) ranges.push_back({0, 0});
    for (const auto& [number, checked] : channels) {
        if (checked) ranges.push_back({number, number});
    }
    return ranges;
}

std::vector<Range> SimChannels() {
    std::vector<Range> ranges;
    for (DWORD i = 0; ranges.size() < kMaxChannels; ++i) {
        const auto identifier = ReadExisting(kSimIdsKey, Format("CBMI%d", i));
        if (!identifier) break;
        ranges.push_back({*identifier, *identifier});
    }
    for (DWORD i = 0; ranges.size() < kMaxChannels; ++i) {
        const auto first = ReadExisting(kSimRangesKey, Format("CBMIRMin%d", i));
        const auto last = ReadExisting(kSimRangesKey, Format("CBMIRMax%d", i));
        if (!first || !last) break;
        ranges.push_back({*first, *last});
    }
    return ranges;
}

std::string SimLanguage() {
    if (const auto language = g_simLanguage.Load()) return *language == kNoSimLanguage ? "" : Format("%d", *language);
    DebugPrint("Get CSCB from SIM, but no EF_LP, so get EL_LP from registry.");
    const DWORD language = GetCellBroadcastSetting("Language");
    return language == kNotSet ? "" : Format("%u", language);
}

// The modem refuses these commands for as long as the SIM is busy.
void QueueInsistently(std::string text, Milliseconds timeout) {
    QueueCmdIgnoreRsp({.text = std::move(text), .timeout = timeout, .resendCount = 5, .retries = 5, .retryDelay = 3s});
}

void QueueBroadcastCommand(std::string text) {
    QueueInsistently(std::move(text), GetAPIInfo(Api::SetCellBroadcastMsgConfig).timeout);
}

void ClearChannels() {
    QueueBroadcastCommand("AT+CSCB=1\r");
}

// Channels that do not fit are left out, so that the command keeps its end.
void AcceptChannels(std::span<const Range> channels, std::string_view languages) {
    const auto command = [&](std::string_view list) {
        return Format("AT+CSCB=0,\"%s\",\"%s\";+CSAS\r", list, languages);
    };
    QueueBroadcastCommand(command(MakeBroadcastMsgIDList(channels, kMaxCommandLength - command("").size())));
}

void SendCellBroadcastSettings() {
    AcceptChannels(UserChannels(), MakeBroadcastLanguageList(GetCellBroadcastLanguageMask()));
}

void SendCellBroadcastIdsFromRegistry() {
    if (ReadExisting(kSimIdsKey, "CBMI0") || ReadExisting(kSimRangesKey, "CBMIRMin0")) {
        AcceptChannels(SimChannels(), SimLanguage());
    }
}

DWORD DefaultSmsService() {
    if (g_switches.EnableSmsServiceGSM) {
        DebugPrint("<RIL>no SMS Service key:default set GSM");
        return kCircuitOnly;
    }
    if (g_switches.EnableSmsServiceGPRSPreferred) {
        DebugPrint("<RIL>no SMS Service key:default set GPRS Preferred");
        return kPacketPreferred;
    }
    DebugPrint("<RIL>no SMS Service key:default set GSM Preferred");
    return kCircuitPreferred;
}

}  // namespace

void SetUpCellBroadcast() {
    ClearChannels();
    if (!IsSwitchedOn("Enable")) return;
    if (GetRegistryBOOL(Key::PhoneSetting, "EnableCSCBFromSIM")) {
        SendCellBroadcastIdsFromRegistry();
    } else if (IsSwitchedOn("CH0") || GetCellBroadcastItemCount() != 0) {  // a missing value counts as 0
        SendCellBroadcastSettings();
    }
}

void SetMOSMSServiceFromRegistry() {
    const auto chosen = GetRegistryDWORD(Key::Platform, "SMSService");
    const DWORD service = chosen ? *chosen : DefaultSmsService();
    DebugPrint("<RIL>dwSmsService=(%d)", service);
    QueueInsistently(Format("AT+CGSMS=%u\r", service), 20s);
}

DWORD GetCellBroadcastItemCount() {
    const DWORD count = GetCellBroadcastSetting("TotalItems");
    return count == kNotSet ? 0 : count;
}

void KeepSimLanguagePreference(BYTE language) {
    g_simLanguage.Store(language);
}

}  // namespace vantor
