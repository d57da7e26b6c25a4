#include "extensions/apdu.h"

#include "extensions/sub_code.h"
#include "platform/registry.h"
#include "services/sim/home_network.h"

namespace vantor {
namespace {

constexpr std::string_view kBluetoothDevices = R"(HKEY_LOCAL_MACHINE\Software\WIDCOMM\Devices)";
constexpr std::size_t kHeadsetNameCapacity = 130;
constexpr std::size_t kOperatorListSize = 520;

// One car kit cannot cope with some operators' cards once it has found them to be UICCs. So its probes are answered
// "class not supported", as a plain SIM would answer them.
constexpr std::u16string_view kTroubledCarKit = u"NOKIA 616";
constexpr std::string_view kSelectIccId = "AT@APDU=00A4080C022FE2";
constexpr std::string_view kSelectMasterFile = "AT@APDU=00A4000C023F00";
constexpr std::string_view kClassNotSupported = "6E00";

// Empty when none is active.
std::u16string GetBTHeadsetName() {
    std::u16string name = GetRegistryString(kBluetoothDevices, "BDName", kHeadsetNameCapacity).value_or(u"");
    if (name.empty()) {
        DebugPrint("No BT headset active");
    } else {
        DebugPrint("BT headset: [%s]", name);
    }
    return name;
}

bool IsPairedBluetoothDevice(std::u16string_view name) {
    const std::u16string active = GetBTHeadsetName();
    return !active.empty() && active == name;
}

bool IsCardOfListedOperator() {
    namespace registry = platform::registry;
    const auto value = registry::Query(Key::Oem, "SAPOperatorList");
    const auto* entries = value ? std::get_if<registry::MultiString>(&*value) : nullptr;
    if (!entries || registry::StoredBytes(*value).size() > kOperatorListSize) return false;

    return std::ranges::any_of(*entries, [](const std::u16string& entry) {
        DWORD network = 0;
        const bool isNumber = Cursor(WideToAnsi(entry)).ReadDecimal(network);
        DebugPrint("SAPOperatorList.%d", network);
        if (!isNumber || network != g_dwImsiPlmnCode) return false;
        DebugPrint("SAPOperatorList Match.%d", network);
        return true;
    });
}

bool IsSapWorkaroundEnabled() {
    return GetRegistryBOOL(Key::Driver, "EnableSAPWorkaround");
}

bool NeedsSapWorkaround(std::string_view command) {
    return IsSapWorkaroundEnabled() && IsPairedBluetoothDevice(kTroubledCarKit) && IsCardOfListedOperator() &&
           (command.starts_with(kSelectIccId) || command.starts_with(kSelectMasterFile));
}

// `probe`: the command is one of the car kit's probes. Its mark lives in its own parser, so that it ends with
// that command's answer, whatever the answer is.
HRESULT ParseSapApdu(Cursor reply, Blob& result, bool probe) {
    std::string_view hex;
    if (!reply.MatchLineStart("@APDU: ") || !reply.ReadUntilChar('\r', hex)) return E_FAIL;
    if (probe && IsSapWorkaroundEnabled()) hex = kClassNotSupported;
    result = Blob::OfArray(HexToBytes(hex));
    return S_OK;
}

}  // namespace

HRESULT SendApdu(CRilInstanceHandle& instance, const ApduRequest& request) {
    ByteView apdu;
    if (!ByteReader(request.bytes).ReadBytes(request.length, apdu)) return E_INVALIDARG;

    std::string text = BuildHexCommand("AT@APDU=", apdu, "\r");
    const bool probe = NeedsSapWorkaround(text);
    return QueueCmd(instance,
                    {.text = std::move(text), .api = Api::SendSimCmd, .parser = [probe](Cursor reply, Blob& result) {
                         return ParseSapApdu(reply, result, probe);
                     }});
}

}  // namespace vantor
