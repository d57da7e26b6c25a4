#include "services/equipment/signal.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "radio/phone_info.h"
#include "radio/sim_state.h"

namespace vantor {

std::atomic<DWORD> g_dwLastRssi = 0;

namespace {

constexpr DWORD kRssiUnknown = 99;

// The middle of each RXQUAL band of 3GPP TS 45.008, in hundredths of a percent.
constexpr Mapping<DWORD, LONG> kBitErrorRates[] = {{0, 14},  {1, 28},  {2, 57},  {3, 113},
                                                   {4, 226}, {5, 453}, {6, 905}, {7, 1810}};

// The highest rssi of each level.
constexpr Mapping<DWORD, DWORD> kLevels[] = {{0, kRssiUnknown}, {1, 6}, {2, 13}, {3, 16}, {4, 22}};

std::atomic<bool> g_fRestartSignalWindow = false;

// The last report, if there has been one.
Guarded<std::optional<SignalQualityRecord>> g_LastSignalQuality;
const StartsAfresh kFreshStart(g_dwLastRssi, g_fRestartSignalWindow, g_LastSignalQuality);

// From rssi 3 up this is 14 dB above the scale of 3GPP TS 27.007, which is what the phone's signal bars expect.
LONG StrengthOf(DWORD rssi) {
    if (rssi == kRssiUnknown) return SignalQualityRecord::kUnknown;
    return SignalQualityRecord{}.minimum + 2 * static_cast<LONG>(rssi < 3 ? rssi : rssi + 7);
}

DWORD LevelOf(DWORD rssi) {
    if (rssi == kRssiUnknown) return 0;
    for (const auto& [level, highest] : kLevels) {
        if (level > 0 && rssi <= highest) return level;
    }
    return std::size(kLevels) - 1;
}

bool ReadValues(Cursor& text, DWORD& rssi, DWORD& errorRate) {
    return text.ReadDecimalBelow(kRssiUnknown + 1, rssi) && text.MatchComma() && text.ReadDecimal(errorRate);
}

bool ParseSignalQualityValues(Cursor& text, SignalQualityRecord& quality) {
    DWORD rssi = 0;
    DWORD errorRate = 0;
    if (!ReadValues(text, rssi, errorRate)) return false;
    quality.strength = StrengthOf(rssi);
    quality.bitErrorRate = ToClient(kBitErrorRates, errorRate).value_or(SignalQualityRecord::kUnknown);
    return true;
}

// Without a SIM the modem reports no levels, so the level is taken from the answer to the query.
bool ParseSignalQualityReply(Cursor& text, SignalQualityRecord& quality) {
    DWORD rssi = 0;
    DWORD errorRate = 0;
    if (!ReadValues(text, rssi, errorRate)) return false;
    SetPhoneInfo(PhoneInfo::SignalQuality, LevelOf(rssi));
    quality.strength = StrengthOf(rssi);
    return true;
}

void Publish(CResponse& report, const SignalQualityRecord& quality) {
    g_LastSignalQuality.Store(quality);
    report.SetReport(Notify::SignalQuality, quality);
}

}  // namespace

HRESULT ParseGetSignalQuality(Cursor reply, Blob& result) {
    const auto parse = g_dwPhoneStatus == PhoneStatus::NoSim ? ParseSignalQualityReply : ParseSignalQualityValues;
    SignalQualityRecord quality;
    if (!reply.MatchLineStart("+CSQ: ") || !parse(reply, quality) || !reply.SkipPastCrLf()) return E_FAIL;
    result = Blob::Of(quality);
    return S_OK;
}

HRESULT RILDrv_GetSignalQuality(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = "AT+CSQ\r",
                               .api = Api::GetSignalQuality,
                               .options = CmdOpt::Frequent,
                               .parser = ParseGetSignalQuality});
}

bool ParseSignalQualityReport(CResponse& report, Cursor& line) {
    SignalQualityRecord quality;
    if (!ParseSignalQualityValues(line, quality)) return false;
    Publish(report, quality);
    return true;
}

bool ParseSignalLevelNotification(CResponse& report, Cursor& line) {
    DWORD level = 0;
    if (!line.ReadDecimal(level)) return false;
    const DWORD rssi = g_dwLastRssi = ToClient(kLevels, level).value_or(kRssiUnknown);
    SetPhoneInfo(PhoneInfo::SignalQuality, level);
    Publish(report, {.strength = StrengthOf(rssi)});
    report.suppressed = g_fRestartSignalWindow.exchange(false) && level == 0;
    if (report.suppressed) DebugPrint("ParseNotification: Skip ZYTCSQ:0 after restart.");
    return true;
}

void ForgetSignalQuality() {
    g_LastSignalQuality.Store(std::nullopt);
}

void OpenRestartSignalWindow() {
    g_fRestartSignalWindow = true;
}

void RepeatSignalAfterRegistration(const CResponse& report) {
    if (!report.Is(Notify::RegistrationStatus)) return;
    if (const auto quality = g_LastSignalQuality.Load()) BroadcastNotification(Notify::SignalQuality, *quality);
}

}  // namespace vantor
