#include "radio/init_strings.h"

#include "core/critical_error.h"
#include "core/handler.h"
#include "core/shared_area.h"
#include "core/util/fresh_start.h"
#include "extensions/audio.h"
#include "services/calls/caller_id.h"

namespace vantor {

std::atomic<bool> g_fRadioDeAttach = false;
std::atomic<bool> g_fKDNFeatures = false;
std::atomic<bool> g_fCauseNoCLIEM = false;
std::atomic<bool> g_fCustomerCallFeatures = false;
std::atomic<bool> g_fShowEmergencyMode = false;
std::atomic<bool> g_fNoGPRSAutoAttach = false;
std::atomic<DWORD> g_dwPreRoamNetworkEnable = 0;
std::atomic<DWORD> g_dwPreRoamNetworkCount = 0;
std::atomic<DWORD> g_NITZEnable = 0;
std::atomic<DWORD> g_dwFastDormancy = 0;
std::atomic<bool> g_fAgpsTlsHostSet = true;
std::atomic<bool> g_fSmsServiceSetUp = false;
const StartsAfresh kFreshStart(g_fRadioDeAttach, g_fKDNFeatures, g_fCauseNoCLIEM, g_fCustomerCallFeatures,
                               g_fShowEmergencyMode, g_fNoGPRSAutoAttach, g_dwPreRoamNetworkEnable,
                               g_dwPreRoamNetworkCount, g_NITZEnable, g_dwFastDormancy, g_fAgpsTlsHostSet,
                               g_fSmsServiceSetUp);

namespace {

// A list is one text in which '|' ends each command. So its last piece is empty, and goes out as a bare "AT".
constexpr std::string_view kBuiltInStartUp =
    "ZE0S0=0Q0V0X3&C1&D1|"
    "+CMEE=1;+CRC=1;+CR=1;+CREG=1;+FCLASS=0;+CMGF=0;+COLP=0;+CCWA=1;+CNMI=1,2,2,2,0;+CGREG=1;+CUSD=1;+CPPP=1|"
    "+CLIP=1;+CLIR=0|"
    "@v;+RADIOVER|"
    "@ZYTCSQ=1;+ENCSQ=1|"
    "@ZYTDIS=1;@ZYTSAP=1|";

constexpr int kResendsOfAPiece = 2;

DWORD Setting(std::string_view key, std::string_view name, DWORD builtIn = 0) {
    return GetRegistryDWORD(key, name).value_or(builtIn);
}

bool IsOne(std::string_view key, std::string_view name) {
    return Setting(key, name) == 1;
}

// A setting that is missing or not among the others takes the built-in value.
DWORD Choice(std::string_view key, std::string_view name, DWORD builtIn, std::initializer_list<DWORD> others) {
    const DWORD value = Setting(key, name, builtIn);
    return std::ranges::count(others, value) > 0 ? value : builtIn;
}

// These settings are there to carry commands, and so are taken as they stand.
std::string CommandsFromRegistry(std::string_view name) {
    constexpr std::size_t kCapacity = 260;
    return WideToAnsi(GetRegistryString(Key::Platform, name, kCapacity).value_or(u""));
}

std::string OneTimeCommands() {
    std::string commands = CommandsFromRegistry("TmpInitString");
    if (!commands.empty()) DeleteRegistryValue(Key::Platform, "TmpInitString");
    return commands;
}

std::string ErrorReporting() {
    std::string pieces = "+CREG=2|";
    if (IsOne(Key::Oem, "EmergencyCallMode")) pieces += "+ECALLMODE=1|";
    if (IsOne(Key::PhoneSetting, "EnableErrorCause")) pieces += "+ZYT_ERROR=1|";
    return pieces;
}

std::string FeatureMask() {
    constexpr DWORD kVrlFeatures = 0x40000;
    constexpr DWORD kRadioDeAttach = 0x400000;
    constexpr DWORD kPreRoamNetworks = 0x20000000;
    static constexpr struct {
        std::string_view key;
        std::string_view name;
        DWORD bit;
    } kFeatures[] = {
        {Key::Oem, "EnableHSDPAIcon", 0x2000},
        {Key::Driver, "En52", 0x4000},
        {Key::Driver, "En53", 0x8000},
        {Key::Driver, "DisCon", 0x20000},
        {Key::Driver, "EnableVT", 0x100},
        {Key::Driver, "EnableRadioDeAttach", kRadioDeAttach},
        {Key::Driver, "EnableManagedRoaming", 0x800000},
    };

    DWORD mask = GetRegistryBOOL(Key::Driver, "EnableVRLFeatures") ? kVrlFeatures : 0;
    for (const auto& [key, name, bit] : kFeatures) mask |= IsOne(key, name) ? bit : 0;
    if (mask & kRadioDeAttach) g_fRadioDeAttach = true;
    g_dwPreRoamNetworkEnable = Setting(Key::PreRoamNetwork, "Enable", g_dwPreRoamNetworkEnable);
    if (g_dwPreRoamNetworkEnable == 1) mask |= kPreRoamNetworks;
    return Format("+ZYTmaskW1=%d,%d|", Setting(Key::Driver, "ZYTmaskW1BitMask"),
                  mask | Setting(Key::Driver, "ZYTmaskW1"));
}

std::string SoftwareVersion() {
    const DWORD version = Setting(Key::Driver, "IMEISVN");
    return Format("@SVN=%d|", version >= 1 && version <= 99 ? version : 1);
}

std::string PreRoamNetworks() {
    constexpr DWORD kMaxNetworks = 64;
    std::string pieces;
    for (DWORD index = 0; g_dwPreRoamNetworkEnable == 1 && index < kMaxNetworks; ++index) {
        const auto network = GetRegistryDWORD(Format(R"(%s\%d)", Key::PreRoamNetwork, index), "OperatorID");
        if (!network) break;
        pieces += Format("+ZYT_PPLMN=%d,\"%d\"|", index, *network);
        ++g_dwPreRoamNetworkCount;
    }
    return pieces;
}

// The built-in values leave each choice to the subscription (3GPP TS 27.007 clause 10.1.6).
std::string QualityOfService() {
    const auto setting = [](std::string_view name, DWORD builtIn) { return Setting(Key::PhoneSetting, name, builtIn); };
    return Format("+CGEQREQ=1,%d,%d,%d,0,0,%d,%d,\"0E0\",\"0E0\",%d,0,0|", setting("QOSTrafficClass", 4),
                  setting("QOSMaxUL", 0), setting("QOSMaxDL", 0), setting("QOSDeliveryOrder", 2),
                  setting("QOSMaxSDU", 0), setting("DeliveryofErrorSDU", 3));
}

std::string RadioCategories() {
    return Format("+ZYTNV=%d,%d,%d,%d|", Choice(Key::Driver, "EnDTM", 1, {0}),
                  Choice(Key::Driver, "MSCMode", 12, {8, 10}), Choice(Key::Driver, "HSDPACat", 8, {6, 12}),
                  Choice(Key::Driver, "HSUPACat", 6, {5}));
}

std::string HighSpeedAccess() {
    return Format("+HSDPA=%d|", Choice(Key::Oem, "DisH", 2, {0, 1}));
}

std::string NetworkTimeAndName() {
    g_NITZEnable = Setting(Key::Driver, "NITZEnable");
    return GetRegistryBOOL(Key::Driver, "NIEnable") ? "+ZYTCTZR=1|+ZYTCNIV=1|" : "+ZYTCTZR=1|+ZYTCNIV=0|";
}

std::string FastDormancy() {
    constexpr DWORD kBuiltInTimeout = 3;
    g_dwFastDormancy = Setting(Key::Driver, "FastDormancyRule");
    if (g_dwFastDormancy == 0) return {};
    const DWORD configured = Setting(Key::Driver, "FastDormancyTimeout");
    const DWORD timeout = configured != 0 ? configured : kBuiltInTimeout;
    return Format("@ZYTDORMANCYSET=%d|+ZYTFDSET=%d|@ZYTPDPFD=0|+ZYTPDPFD=0|", timeout, timeout);
}

std::string AgpsMode() {
    return Format("+ZYTAGPS=%d|", Setting(Key::Driver, "AGPSNVSetting", 5));
}

// A text that would end its command counts as missing.
std::optional<std::string> AgpsText(std::string_view name) {
    constexpr std::size_t kCapacity = 64;
    const auto text = GetRegistryString(Key::Agps, name, kCapacity);
    const auto checked = text ? CheckOutsideText(WideToAnsi(*text), Field::Unquoted) : std::nullopt;
    return checked && !Contains(*checked, "|") ? checked : std::nullopt;
}

std::string AgpsServer() {
    constexpr DWORD kSuplPort = 7275;
    const auto configured = AgpsText("ServerIP");
    std::string address = configured && !configured->empty() && configured->front() != ' ' ? *configured : "0,0,0,0";
    std::ranges::replace(address, '.', ',');

    std::string pieces = Format("@AGPSADDRESS=%s,%d|", address, Setting(Key::Agps, "ServerPort", kSuplPort));
    const auto host = AgpsText("TLSHostName");
    g_fAgpsTlsHostSet = host.has_value();
    if (host) pieces += Format("@AGPSTLSHOSTNAME=%s|", *host);
    if (const auto url = AgpsText("ServerURL"); url && !url->empty()) pieces += Format("@AGPSURLADDRESS=%s|", *url);
    return pieces;
}

std::string EnhancedNetworkSelection() {
    return Format("+ZYTENS=%d|", GetRegistryBOOL(Key::Driver, "EnableZYTENS"));
}

std::string OperatorFeatures() {
    std::string pieces;
    if (IsOne(Key::Driver, "ForVarly")) pieces += "+VARLY|";
    if (GetRegistryBOOL(Key::Driver, "EnableKDNFeatures")) {
        g_fKDNFeatures = g_fCustomerCallFeatures = true;
        pieces += "+CUS_KDN=1|";
    }
    if (GetRegistryBOOL(Key::Driver, "EnableCauseNoCLIEM")) {
        g_fCauseNoCLIEM = g_fCustomerCallFeatures = true;
        pieces += "+CUS_EM=1|";
    }
    if (IsOne(Key::Driver, "EnableShowEmergencyMode")) {
        g_fShowEmergencyMode = true;
        SetRegistryString(Key::ResourceOverrides, "99", u"Emergency Call");
        pieces += "+CREG_EM=1|";
    }
    return pieces;
}

std::string StartUpString() {
    for (const char* state : {"SIMState", "ReadCPHS", "EmergencyModeStatus"}) SetRegistryDWORD(Key::Driver, state, 0);

    std::string text = CommandsFromRegistry("PreInitString");
    text += OneTimeCommands();
    text += kBuiltInStartUp;
    text += CommandsFromRegistry("ComInitString");
    text += ErrorReporting();
    text += FeatureMask();
    text += SoftwareVersion();
    text += PreRoamNetworks();
    text += QualityOfService();
    text += RadioCategories();
    text += Format("+CSSN=%d,1|", GetRegistryBOOL(Key::PhoneSetting, "EnableCSSI"));
    text += HighSpeedAccess();
    text += "@BRIC=0|";
    text += NetworkTimeAndName();
    if (IsRadioDebugFlagSet(RadioDebug::ModemDebug)) text += "@DEBUG=1|";
    text += FastDormancy();
    text += AgpsMode();
    text += AgpsServer();
    text += EnhancedNetworkSelection();
    text += Format("@AGPSFeature=%u|", Setting(Key::Driver, "AGPSFeature"));
    text += OperatorFeatures();
    return text;
}

std::string ReinitString() {
    std::string text = Format("E0|+CLIP=%u|+CLIR=%u|", g_fCallerIdEnabled, g_dwLastClir);
    if (const DWORD method = Choice(Key::PhoneExtendFunction, "GPRSAuthenticationMethod", 0, {1, 2, 3})) {
        text += Format("+CPPP=%u|", method + 1);
    }
    if (GetRegistryBOOL(Key::Driver, "EnableSmartPSRoaming")) text += "+ZYT_DATA_ROAMING=1|";
    return text + RadioCategories() + HighSpeedAccess() + AgpsMode() + EnhancedNetworkSelection();
}

// A piece may end in \retries,delay\ to be tried again after an ERROR.
bool QueuePiece(std::string_view piece, CmdOpt options) {
    CommandSpec command{.options = options, .timeout = g_dwTimeoutCmdInit, .resendCount = kResendsOfAPiece};
    Cursor tail(piece);
    DWORD retries = 0;
    DWORD delay = 0;
    if (tail.FindAndSkip("\\") && tail.ReadDecimal(retries) && tail.MatchComma() && tail.ReadDecimal(delay) &&
        tail.MatchPrefix("\\")) {
        piece = piece.substr(0, piece.find('\\'));
        command.retries = retries;
        command.retryDelay = Milliseconds{delay};
    }
    command.text = Format("AT%s\r", piece);
    return QueueCmdIgnoreRsp(std::move(command));
}

bool QueuePieces(std::string_view text) {
    constexpr CmdOpt kOptions = CmdOpt::Init | CmdOpt::CompletesInit;
    Cursor list(text);
    for (std::string_view piece; list.ReadUntilChar('|', piece); list.SkipOptional("|")) {
        if (!QueuePiece(piece, kOptions)) return false;
    }
    return QueuePiece(list.Rest(), kOptions | CmdOpt::LastInitPiece);
}

void QueueAttachBandAndTime() {
    constexpr DWORD kAttachOnDemand = 0;
    constexpr DWORD kAttachAtOnce = 2;
    const bool onDemand = GetRegistryBOOL(Key::PhoneExtendFunction, "NoGPRSAutoAttach");
    if (onDemand) g_fNoGPRSAutoAttach = true;

    for (const std::string& text :
         {Format("AT+CGAATT=%u,%u,%u\r", onDemand ? kAttachOnDemand : kAttachAtOnce, Setting(Key::Umts, "PrefRAT", 2),
                 Setting(Key::Umts, "OpMode")),
          Format("AT+BANDSET=%u\r", Setting(Key::BandSelection, "Band")), SystemTimeCommand()}) {
        QueueCmdIgnoreRsp({.text = text, .options = CmdOpt::Init, .timeout = g_dwTimeoutCmdInit});
    }
}

}  // namespace

std::string SystemTimeCommand() {
    const platform::DateTime now = platform::LocalTime();
    return Format("AT@SYSTEMTIME=%u,%u,%u,%u,%u,%u\r", now.hour, now.minute, now.second, now.year, now.month, now.day);
}

bool SendComInitString(InitString which) {
    SetRegistryDWORD(Key::Driver, "QLXInvalidSIM", 0);

    // Nothing else is sent until the last piece has been, so a queue full of requests must not keep it out.
    const QueueBatch batch;
    if (which == InitString::SimReady ||
        !QueuePieces(which == InitString::StartUp ? StartUpString() : ReinitString())) {
        SignalCriticalError(CriticalError::StartUpStringFailed, "rilhand");
        return false;
    }
    if (which == InitString::StartUp) {
        QueueAttachBandAndTime();
        g_fSmsServiceSetUp = false;
    } else {
        ResetCachedVolumes();
    }
    return true;
}

}  // namespace vantor
