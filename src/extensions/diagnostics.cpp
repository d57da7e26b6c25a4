#include "extensions/diagnostics.h"

#include "core/handler.h"
#include "core/util/decimal_list.h"
#include "platform/device.h"
#include "radio/phone_info.h"
#include "radio/sim_state.h"
#include "services/equipment/signal.h"
#include "vantor/extensions.h"

namespace vantor {
namespace {

constexpr DWORD kHighestSoftwareVersion = 99;  // the two digits of the IMEISV

template <DWORD... values>
bool Among(DWORD value) {
    return IsOneOf(value, values...);
}

struct Customisation {
    std::string_view key;
    std::string_view name;
    std::string_view logName;
    DWORD fallback;
    bool (*isValid)(DWORD) = nullptr;  // a setting that is not counts as the fallback
    DWORD highest = UINT32_MAX;        // a setting above it differs from anything
};

// In the order of the modem's line, which is also that of the result's bits.
constexpr Customisation kCustomisations[] = {
    {Key::Oem, "DisH", "DisH", 2, Among<0, 1, 2>},
    {Key::Driver, "EnableZYTENS", "dwEnableZYTENS", 0},
    {Key::Driver, "AGPSNVSetting", "dwAGPSNVSetting", 5},
    {Key::Driver, "EnDTM", "dwEnDTM", 1, Among<0, 1>},
    {Key::Driver, "MSCMode", "dwMSCMode", 12, Among<8, 10, 12>},
    {Key::Driver, "HSDPACat", "dwHSDPACat", 8, Among<6, 8, 12>},
    {Key::Driver, "HSUPACat", "dwHSUPACat", 6, Among<5, 6>},
    {Key::Driver, "IMEISVN", "dwIMEISVN", 1, nullptr, kHighestSoftwareVersion},
};

bool Differs(const Customisation& row, DWORD reported) {
    DWORD setting = GetRegistryDWORD(row.key, row.name).value_or(row.fallback);
    if (row.isValid && !row.isValid(setting)) setting = row.fallback;
    DebugPrint("ParseGetRadioCUST: %s=%d  %sReg=%d", row.logName, reported, row.logName, setting);
    return setting != reported || setting > row.highest;
}

HRESULT ParseGetRadioCUST(Cursor reply, Blob& /*result*/) {
    std::array<DWORD, std::size(kCustomisations)> reported{};
    if (!ReadDecimalLine(reply, "@RADIOCUST: ", reported)) return E_FAIL;

    DWORD differences = 0;
    for (std::size_t i = 0; i < reported.size(); ++i) {
        if (Differs(kCustomisations[i], reported[i])) differences |= 1U << i;
    }
    DebugPrint("ParseGetRadioCUST: End=");
    SetRegistryDWORD(Key::Driver, "NVCompareResult", differences);
    return S_OK;
}

// The device that would tell the transmit power can be opened, but tells nothing.
DWORD OpenDEX1Device() {
    platform::Device::Open("DEX1:");
    return 0;
}

}  // namespace

void CheckRadioCustomisation() {
    QueueCmdIgnoreRsp({.text = "AT@RADIOCUST\r",
                       .options = CmdOpt::Init,
                       .timeout = g_dwTimeoutCmdInit,
                       .parser = ParseGetRadioCUST});
}

HRESULT ParseSleepCount(Cursor reply, Blob& /*result*/) {
    std::array<DWORD, 4> counts{};
    if (!ReadDecimalLine(reply, "@SLEEPCOUNT: ", counts)) return E_FAIL;
    DebugPrint("ParseSleepCount: zyt_sleep_count = %d", counts[0]);
    DebugPrint("ParseSleepCount: zyt_sleep_check_count = %d", counts[1]);
    DebugPrint("ParseSleepCount: zyt_sleep_APROC_check_count = %d", counts[2]);
    DebugPrint("ParseSleepCount: zyt_sleep_OTHER_check_count = %d", counts[3]);
    return S_OK;
}

HRESULT ReadPhoneInfo(CRilInstanceHandle& /*instance*/, InputView input) {
    PhoneInfoReadout readout;
    if (!ByteReader(input).Read(readout)) return E_INVALIDARG;
    readout.written = std::min<DWORD>(readout.wanted, std::size(readout.values));
    SetPhoneInfo(PhoneInfo::TxPower, OpenDEX1Device());
    for (DWORD key = 0; key < readout.written; ++key) readout.values[key] = GetPhoneInfo(static_cast<PhoneInfo>(key));

    // The one request whose callers expect the answer in their input.
    std::memcpy(const_cast<BYTE*>(input.Rest().data()), &readout, sizeof readout);

    // Without a SIM nobody else asks for the signal, and the next readout would show an old one.
    if (g_dwPhoneStatus != PhoneStatus::NoSim) return S_OK;
    const bool queued = QueueCmdIgnoreRsp({.text = "AT+CSQ\r",
                                           .api = Api::GetSignalQuality,
                                           .timeout = g_dwTimeoutAPIDefault,
                                           .parser = ParseGetSignalQuality},
                                          kForever);
    return queued ? S_OK : E_FAIL;
}

void AnnounceAudioTableDump(const CCommand& command) {
    if (command.api != Api::DevSpecific || !Contains(command.text, "AT@AC\r")) return;
    if (GetRegistryBOOL(Key::Driver, "AUDIOTABLEDUMP")) Event::Named("AUDIOTABLEDUMP", Event::AutoReset).Set();
}

}  // namespace vantor
