#include "services/data/data_ports.h"

#include "core/at_traffic.h"
#include "core/handler.h"

namespace vantor {
namespace {

constexpr std::size_t kNameCapacity = 6;

constexpr Mapping<std::u16string_view, DWORD> kPacketPorts[] = {{u"SMD1:", 1}, {u"SMD2:", 2}, {u"SMD3:", 3}};

// Here the count that is returned is one of characters, not of bytes.
bool WritePortName(std::u16string_view name, OutputView& output) {
    if (!output.IsCountWanted() || output.Capacity() < kNameCapacity * sizeof(WCHAR)) return false;
    if (!output.WriteTerminated(name)) return false;
    output.SetReturned(name.size());
    return true;
}

}  // namespace

// Any other type stands for the port of the latest connection.
bool RILDrv_GetSerialPortName(CRilInstanceHandle& /*instance*/, InputView input, OutputView& output) {
    DWORD type = 0;
    if (!input.Read(type)) return false;
    if (const auto name = ToModem(kPacketPorts, type)) return WritePortName(*name, output);
    return WritePortName(GetRegistryString(Key::Platform, "DataPort", kNameCapacity).value_or(u"SMD1:"), output);
}

bool RILDrv_GetAuxSerialPortName(CRilInstanceHandle& /*instance*/, InputView /*input*/, OutputView& output) {
    return WritePortName(u"SMD9:", output);
}

HRESULT RILDrv_SetDataPortOwner(CRilInstanceHandle& instance, BOOL owns) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    SetATTrafficInstance(owns ? instance.shared_from_this() : nullptr);
    return QueueCmd(instance, {.api = Api::SetDataPortOwner, .options = CmdOpt::NotSent});
}

HRESULT RILDrv_UnsupportedPortRequest(CRilInstanceHandle& instance) {
    return CheckInstanceAccess(instance) ? E_NOTIMPL : E_FAIL;
}

}  // namespace vantor
