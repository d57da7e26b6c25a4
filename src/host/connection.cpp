#include "host/connection.h"

#include "core/util/buffers.h"
#include "host/names.h"
#include "platform/unicode.h"
#include "vantor/entry_points.h"

namespace vantor::host {

Connection::Connection(Listener listener)
    : m_listener(std::move(listener)),
      m_context(RIL_Init(0), RIL_Deinit),
      m_handle(RIL_Open(m_context.get(), 0, 0), RIL_Close) {
    constexpr std::size_t kNameSize = 520;
    if (!m_handle) throw Failure("the driver did not start; set VANTOR_LOG to a file to see why");
    std::u16string name;
    const Blob output = Control(Ioctl::SetupNotificationQueue, Blob::Of(u"VantorHost"), kNameSize);
    if (ByteReader(output.View()).ReadTerminated(name)) m_recordsWaiting = Event::OpenExisting(platform::ToUtf8(name));
    if (!m_recordsWaiting) throw Failure("the driver's notification queue has no event");
    m_thread = {"Listener", [this] { Listen(); }};
}

Connection::~Connection() {
    m_stop.Set();
}

Blob Connection::Control(Ioctl code, const std::optional<Blob>& input, std::size_t outputSize) {
    Blob output;
    output.Resize(outputSize);
    DWORD returned = 0;
    if (!RIL_IOControl(m_handle.get(), Raw(code), input ? input->View().data() : nullptr, input ? input->Size() : 0,
                       output.Edit().data(), output.Size(), &returned)) {
        throw Failure("the driver does not take " + NameOf(code) + " with that input");
    }
    output.Resize(returned);
    return output;
}

Completion Connection::Request(Ioctl code, const std::optional<Blob>& input) {
    const HRESULT id = Control(code, input, sizeof(HRESULT)).As<HRESULT>().value_or(S_OK);
    if (Failed(id)) return {Result::Error, Blob::Of(id)};
    if (id == S_OK) return {Result::Ok};
    while (true) {
        if (auto entry = m_completions.Lock()->extract(id)) return std::move(entry.mapped());
        m_completed.Wait();
    }
}

void Connection::Listen() {
    while (platform::WaitAny({*m_recordsWaiting, m_stop}) == 0U) FetchRecord();
}

// The first call, with room for the head alone, tells the size of a record that has data.
void Connection::FetchRecord() {
    RILDRVNOTIFICATION head{.cbSizeNeeded = sizeof head};
    Blob buffer;
    while (head.cbSize < head.cbSizeNeeded) {
        head.cbSize = head.cbSizeNeeded;
        buffer = Blob::Of(head);
        buffer.Resize(head.cbSize);
        if (!RIL_IOControl(m_handle.get(), Raw(Ioctl::GetNextNotification), nullptr, 0, buffer.Edit().data(),
                           head.cbSize, nullptr))
            return;
        head = *buffer.As<RILDRVNOTIFICATION>();
    }

    Blob data = Blob::OfArray(buffer.View().subspan(sizeof head));
    if (head.requestId == 0) return m_listener(static_cast<Notify>(head.dwCode), data);
    m_completions.Lock()->emplace(head.requestId, Completion{static_cast<Result>(head.dwCode), std::move(data)});
    m_completed.Set();
}

}  // namespace vantor::host
