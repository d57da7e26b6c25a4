#include "extensions/modem_settings.h"

#include "extensions/replies.h"
#include "extensions/sub_code.h"
#include "platform/caller_pointer.h"
#include "platform/registry.h"
#include "radio/registration.h"
#include "radio/smart_roaming.h"
#include "services/calls/call_control.h"

namespace vantor {
namespace {

constexpr HRESULT kDoneWithoutCompletion = 1;
constexpr DWORD kHighestHsdpaMode = 2;
constexpr DWORD kLargestBluetoothFilter = 129;
constexpr std::size_t kModemLogParameters = 2;

bool QueueOwn(std::string text) {
    return QueueCmdIgnoreRsp({.text = std::move(text)}, kForever);
}

// The parameters up to the first that is 0; nothing if the input ends before that.
std::optional<std::string> ModemLogParameters(InputView rest) {
    std::string text;
    for (std::size_t i = 0; i < kModemLogParameters; ++i) {
        DWORD value = 0;
        if (!rest.Read(value)) return std::nullopt;
        if (value == 0) break;
        text += Format(",%u", value);
    }
    return text;
}

}  // namespace

HRESULT RouteBroadcasts(CRilInstanceHandle& instance, bool on) {
    g_switches.CellBroadCastMessageRoute = on;
    SetRegistryDWORD(Key::PhoneExtendFunction, "CellBroadCastMessageRoute", on);
    return QueueSubCode(instance, "", {}, CmdOpt::NotSent);
}

HRESULT ReportLocation(CRilInstanceHandle& instance, bool on) {
    g_fHomeZone = on;
    return QueuePlaceholder(instance);
}

HRESULT SwitchHomeZone(CRilInstanceHandle& instance, bool on) {
    g_fHomeZone = on;
    return QueueSubCode(instance, Format("AT+CHZ=%u\r", on));
}

HRESULT SetPppContext(CRilInstanceHandle& instance, DWORD index) {
    return QueueSubCode(instance, Format("AT+CPPP=%u\r", index + 1));
}

HRESULT SetAutoAttach(CRilInstanceHandle& instance, DWORD attach, DWORD second, DWORD third) {
    if (GetRegistryBOOL(Key::PhoneExtendFunction, "NoGPRSAutoAttach")) attach = 0;
    return QueueSubCode(instance, Format("AT+CGAATT=%u,%u,%u\r", attach, second, third));
}

// The modem gets any value; the next start-up string gets one that it knows.
HRESULT SetHsdpa(CRilInstanceHandle& instance, DWORD mode) {
    const HRESULT requestId = QueueSubCode(instance, Format("AT+HSDPA=%u\r", mode));
    if (Failed(requestId)) return requestId;
    SetRegistryDWORD(Key::Oem, "DisH", std::min(mode, kHighestHsdpaMode));
    platform::registry::Flush();
    return requestId;
}

HRESULT SetSmartRoaming(CRilInstanceHandle& /*instance*/, BOOL on) {
    DebugPrint("RIL_DEVSPECIFICPARAM(): SMARTROAMING, Mode: %d", on);
    DebugPrint("RIL_DEVSPECIFICPARAM(): SMARTROAMING, %s Case", on ? "Yes" : "No");
    if (!on) {
        DisableSmartRoaming();
        return QueueOwn("AT+ZYT_DATA_ROAMING=0\r") ? kDoneWithoutCompletion : E_FAIL;
    }
    if (!QueueOwn("AT+ZYT_DATA_ROAMING=2\r") || !QueueOwn("AT+COPS=0\r")) return E_FAIL;
    ArmSmartRoamingPopUp();
    return kDoneWithoutCompletion;
}

HRESULT SetVideoBearer(CRilInstanceHandle& instance) {
    const HRESULT requestId = QueueSubCode(instance, "AT+CBST=134,1,0\r");
    if (!Failed(requestId)) g_fVTDialPending = true;
    return requestId;
}

HRESULT GetBandCapability(CRilInstanceHandle& instance, DWORD selector) {
    DebugPrint("DevSpecific:  QUERY_BANDCAP (%d).", selector);
    return QueueSubCode(instance, Format("AT+QBANDCAP=%d\r", selector), ParseQueryBandCap);
}

HRESULT SetMemoryFull(CRilInstanceHandle& instance, DWORD full) {
    DebugPrint("DevSpecific:  AT+CMEMFULL (%u).", full);
    return QueueSubCode(instance, Format("AT+CMEMFULL=%u\r", full));
}

HRESULT WriteAudioTuning(CRilInstanceHandle& instance, const std::array<DWORD, 4>& values, InputView text) {
    const auto checked = CheckTrailingText(text, Field::Unquoted);
    if (!checked) return E_INVALIDARG;
    return QueueSubCode(instance,
                        Format("AT@AudioTune=%u,%u,%u,%u,%s\r", values[0], values[1], values[2], values[3], *checked));
}

// A null pointer stands for no bytes, whatever the size.
HRESULT SendBluetoothFilter(CRilInstanceHandle& instance, DWORD filter, DWORD size, DWORD callerPointer) {
    std::string hex;
    if (callerPointer != 0) {
        const auto bytes = platform::ReadCallerBytes(callerPointer, size);
        if (!bytes || size > kLargestBluetoothFilter) return E_INVALIDARG;
        hex = BytesToHex(*bytes);
    }
    return QueueSubCode(instance, Format("AT@ZYT_BTFIR=%u,%u,%s\r", filter, hex.size(), hex));
}

HRESULT SwitchModemLog(CRilInstanceHandle& instance, SwitchAction action, InputView rest) {
    if (action == SwitchAction::Off) return QueueSubCode(instance, "AT@SDLOG=0\r", ParseSDLOG);
    if (action == SwitchAction::Query) return QueueSubCode(instance, "AT@SDLOG?\r", ParseSDLOG);
    const auto parameters = action == SwitchAction::On ? ModemLogParameters(rest) : std::nullopt;
    return parameters ? QueueSubCode(instance, Format("AT@SDLOG=1%s\r", *parameters), ParseSDLOG) : E_INVALIDARG;
}

HRESULT SwitchUart(CRilInstanceHandle& instance, SwitchAction action) {
    switch (action) {
        case SwitchAction::Off:
        case SwitchAction::On:
            return QueueSubCode(instance, Format("AT@UARTSWITCH=%u\r", action), {}, CmdOpt::WhileRadioOff);
        case SwitchAction::Query:
            return QueueSubCode(instance, "AT@UARTSWITCH?\r", ParseUARTSwitch, CmdOpt::WhileRadioOff);
    }
    return E_FAIL;
}

}  // namespace vantor
