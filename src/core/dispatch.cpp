#include "core/dispatch.h"

#include <unordered_map>

#include "core/critical_error.h"
#include "core/shared_area.h"
#include "platform/kernel.h"

namespace vantor {
namespace {

constexpr DWORD kIoControlCall = 2;

// A table's rows by their codes, the first row of each code. A search through the table would be made for every call.
template <class Row>
class RowsByCode {
public:
    explicit RowsByCode(std::span<const Row> table) {
        for (const Row& row : table) m_rows.try_emplace(row.code, &row);
    }

    [[nodiscard]] const Row* Find(Ioctl code) const {
        const auto found = m_rows.find(code);
        return found == m_rows.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<Ioctl, const Row*> m_rows;
};

void LogRequest(const CRilInstanceHandle& instance, Ioctl code) {
    DebugPrint("RIL_IOControl: RIL hand = 0x%X, dwCode = 0x%X.", reinterpret_cast<std::uintptr_t>(&instance), code);
    if (!platform::IsHeapValid()) DebugPrint("RIL_IOControl: Heap crash,%x.", code);
}

}  // namespace

bool Dispatch(CRilInstanceHandle& instance, Ioctl code, InputView input, OutputView& output) {
    if (IsRadioDebugFlagSet(RadioDebug::LogRequests)) LogRequest(instance, code);
    if (!platform::AdmitDriverCall("VANTOR", "IOControl", kIoControlCall)) return false;

    static const RowsByCode kSpecialRows(kSpecialRequests);
    static const RowsByCode kRequestRows(kRequests);
    if (const SpecialRow* special = kSpecialRows.Find(code)) {
        return special->input.Admits(input) && special->serve(instance, input, output);
    }

    const RequestRow* request = kRequestRows.Find(code);
    if (!request || output.Capacity() < sizeof(HRESULT) || !request->input.Admits(input)) return false;
    HRESULT result = E_NOTIMPL;
    if (request->handler && !SurviveOutOfMemory("rilhand", [&] { result = request->handler(instance, input); })) {
        result = E_OUTOFMEMORY;
    }
    return output.Write(result);
}

}  // namespace vantor
