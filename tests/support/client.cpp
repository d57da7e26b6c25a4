/*
 * Calls the driver's entry points and sorts what its notification queue delivers. A request
 * returns its id at once; the outcome comes later through Next, and Sort files it under that id,
 * or as a broadcast when the id is 0. Open must succeed before the queue is read, as it supplies
 * the event that Next waits for.
 */
#include "support/client.h"

#include "platform/simulated_clock.h"
#include "platform/unicode.h"

namespace vantor::test {
namespace {

// One byte off any alignment, and ending where the allocation does, so that the sanitizers see every overrun.
class OddBuffer {
public:
    explicit OddBuffer(const Bytes& content) : m_bytes(content.size() + 1) { std::ranges::copy(content, Data()); }
    BYTE* Data() { return m_bytes.data() + 1; }

private:
    Bytes m_bytes;
};

}  // namespace

bool Client::Open(const DriverLibrary& library, void* context) {
    m_ioControl = ENTRY_POINT(library, RIL_IOControl);
    m_close = ENTRY_POINT(library, RIL_Close);
    m_handle = ENTRY_POINT(library, RIL_Open)(context, 0, 0);
    // The driver answers with the name of the queue's event as wide text, for which 128 bytes are
    // set aside.
    const auto name = Control(Ioctl::SetupNotificationQueue, Pack(u"TestClient"), Bytes(128));
    if (!name) return false;
    const auto wide = Record{.data = *name}.AsArray<WCHAR>();
    m_queueEvent = Event::OpenExisting(platform::ToUtf8(wide.data()));
    return m_queueEvent.has_value();
}

void Client::Close() {
    if (m_handle) m_close(std::exchange(m_handle, nullptr));
    m_completions.clear();
    m_broadcasts.clear();
}

std::optional<Bytes> Client::Control(Ioctl code, const std::optional<Bytes>& input, Bytes output) {
    OddBuffer in(input.value_or(Bytes()));
    OddBuffer out(output);
    DWORD returned = 0;
    // No input goes as a null pointer, while empty input goes as a valid pointer with size 0.
    if (!m_ioControl(m_handle, Raw(code), input ? in.Data() : nullptr, input ? input->size() : 0,
                     output.empty() ? nullptr : out.Data(), output.size(), &returned)) {
        return std::nullopt;
    }
    output.assign(out.Data(), out.Data() + returned);
    return output;
}

HRESULT Client::RequestWith(Ioctl code, const std::optional<Bytes>& input) {
    const auto output = Control(code, input, Bytes(sizeof(HRESULT)));
    EXPECT_TRUE(output) << "the dispatcher refused 0x" << std::hex << Raw(code);
    // E_UNEXPECTED is negative, so a caller cannot take it for a request id.
    return output ? Record{.data = *output}.As<HRESULT>() : E_UNEXPECTED;
}

std::optional<Record> Client::Next(Milliseconds timeout) {
    while (m_queueEvent->Wait(timeout)) {
        RILDRVNOTIFICATION head{.cbSize = static_cast<DWORD>(m_buffer.size())};
        std::memcpy(m_buffer.data(), &head, sizeof head);
        if (!m_ioControl(m_handle, Raw(Ioctl::GetNextNotification), nullptr, 0, m_buffer.data(), head.cbSize, nullptr))
            break;
        std::memcpy(&head, m_buffer.data(), sizeof head);
        if (head.cbSizeNeeded <= head.cbSize) {
            return Record{
                head.dwCode, head.requestId, {m_buffer.begin() + sizeof head, m_buffer.begin() + head.cbSizeNeeded}};
        }
        // The record did not fit, so the loop asks again with enough room: one of 300 bytes takes
        // a second call after the first with 256. The buffer keeps its new size.
        m_buffer.resize(head.cbSizeNeeded);
    }
    return std::nullopt;
}

bool Client::Sort(Milliseconds timeout) {
    auto record = Next(timeout);
    if (record && record->requestId == 0) {
        m_broadcasts.push_back(*record);
    } else if (record) {
        EXPECT_TRUE(m_completions.emplace(record->requestId, *record).second) << "completed again: " << *record;
    }
    return record.has_value();
}

Record Client::Completion(HRESULT requestId) {
    // An id of 0 or less is an error from Request, so only what is already queued is looked at.
    const platform::Deadline deadline(requestId > 0 ? 10min : 0min);
    while (!m_completions.contains(requestId)) {
        if (Sort(deadline.Remaining())) continue;
        ADD_FAILURE() << "no completion for request 0x" << std::hex << requestId;
        return {};
    }
    return m_completions.at(requestId);
}

bool Client::HasCompleted(HRESULT requestId) {
    platform::model::Settle();
    while (Sort(0ms)) continue;
    return m_completions.contains(requestId);
}

std::vector<Record> Client::Broadcasts() {
    // Called to empty the queue; no completion is ever filed under 0.
    HasCompleted(0);
    return std::exchange(m_broadcasts, {});
}

std::vector<Record> Client::Broadcasts(Notify code) {
    std::vector<Record> records = Broadcasts();
    // Broadcasts with other codes are dropped, not kept for a later call.
    std::erase_if(records, [&](const Record& record) { return record.code != Raw(code); });
    return records;
}

}  // namespace vantor::test
