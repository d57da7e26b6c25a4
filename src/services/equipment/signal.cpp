#include "services/equipment/signal.h"

#include "core/handler.h"

namespace vantor {
namespace {

constexpr DWORD kRssiUnknown = 99;

// The middle of each RXQUAL band of 3GPP TS 45.008, in hundredths of a percent.
constexpr Mapping<DWORD, LONG> kBitErrorRates[] = {{0, 14},  {1, 28},  {2, 57},  {3, 113},
                                                   {4, 226}, {5, 453}, {6, 905}, {7, 1810}};

// The last report, if there has been one.
Guarded<std::optional<SignalQualityRecord>> g_LastSignalQuality;

// From rssi 3 up this is 14 dB above the scale of 3GPP TS 27.007, which is what the phone's signal bars expect.
LONG StrengthOf(DWORD rssi) {
    if (rssi == kRssiUnknown) return SignalQualityRecord::kUnknown;
    return SignalQualityRecord{}.minimum + 2 * static_cast<LONG>(rssi < 3 ? rssi : rssi + 7);
}

bool ParseSignalQualityValues(Cursor& text, SignalQualityRecord& quality) {
    DWORD rssi = 0;
    DWORD errorRate = 0;
    if (!text.ReadDecimalBelow(kRssiUnknown + 1, rssi) || !text.MatchComma() || !text.ReadDecimal(errorRate))
        return false;
    quality.strength = StrengthOf(rssi);
    quality.bitErrorRate = ToClient(kBitErrorRates, errorRate).value_or(SignalQualityRecord::kUnknown);
    return true;
}

}  // namespace

HRESULT ParseGetSignalQuality(Cursor reply, Blob& result) {
    SignalQualityRecord quality;
    if (!reply.MatchLineStart("+CSQ: ") || !ParseSignalQualityValues(reply, quality) || !reply.SkipPastCrLf())
        return E_FAIL;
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
    g_LastSignalQuality.Store(quality);
    report.SetReport(Notify::SignalQuality, quality);
    return true;
}

void RepeatSignalAfterRegistration(const CResponse& report) {
    if (!report.Is(Notify::RegistrationStatus)) return;
    if (const auto quality = g_LastSignalQuality.Load()) BroadcastNotification(Notify::SignalQuality, *quality);
}

}  // namespace vantor
