#include "core/dispatch.h"

#include "core/critical_error.h"
#include "core/shared_area.h"
#include "platform/kernel.h"

namespace vantor {
namespace {

constexpr DWORD kIoControlCall = 2;

template <class Row>
const Row* FindRow(std::span<const Row> table, Ioctl code) {
    const auto row = std::ranges::find(table, code, &Row::code);
    return row == table.end() ? nullptr : &*row;
}

void LogRequest(const CRilInstanceHandle& instance, Ioctl code) {
    DebugPrint("RIL_IOControl: RIL hand = 0x%X, dwCode = 0x%X.", reinterpret_cast<std::uintptr_t>(&instance), code);
    if (!platform::IsHeapValid()) DebugPrint("RIL_IOControl: Heap crash,%x.", code);
}

}  // namespace

bool Dispatch(CRilInstanceHandle& instance, Ioctl code, InputView input, OutputView& output) {
    if (IsRadioDebugFlagSet(RadioDebug::LogRequests)) LogRequest(instance, code);
    if (!platform::AdmitDriverCall("VANTOR", "IOControl", kIoControlCall)) return false;

    if (const SpecialRow* special = FindRow(kSpecialRequests, code)) {
        return special->input.Admits(input) && special->serve(instance, input, output);
    }

    const RequestRow* request = FindRow(kRequests, code);
    if (!request || output.Capacity() < sizeof(HRESULT) || !request->input.Admits(input)) return false;
    HRESULT result = E_NOTIMPL;
    if (request->handler && !SurviveOutOfMemory("rilhand", [&] { result = request->handler(instance, input); })) {
        result = E_OUTOFMEMORY;
    }
    return output.Write(result);
}

}  // namespace vantor
