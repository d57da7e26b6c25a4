#pragma once

#include <map>

#include "support/driver_library.h"
#include "support/record.h"
#include "vantor/requests.h"

namespace vantor::test {

// A client of the driver, which it reaches through the entry points alone.
class Client {
public:
    Client() = default;
    ~Client() { Close(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Opens an instance and sets its queue up.
    bool Open(const DriverLibrary& library, void* context);
    void Close();
    [[nodiscard]] void* Handle() const { return m_handle; }

    // Gives the request id or the handler's error. The arguments are packed in a row; none means no input.
    template <class... Arguments>
    HRESULT Request(Ioctl code, const Arguments&... arguments) {
        return RequestWith(code, sizeof...(arguments) > 0 ? std::optional{Pack(arguments...)} : std::nullopt);
    }

    // Any call of RIL_IOControl: the bytes returned, or nothing for FALSE. Buffers are exact and not aligned.
    std::optional<Bytes> Control(Ioctl code, const std::optional<Bytes>& input = std::nullopt, Bytes output = {});

    // Waits for it, ten minutes at most.
    Record Completion(HRESULT requestId);
    // These two let the driver come to rest first, which takes the simulated clock.
    bool HasCompleted(HRESULT requestId);
    // The notifications since the last call: all of them, or those with one code.
    std::vector<Record> Broadcasts();
    std::vector<Record> Broadcasts(Notify code);

    // The next record of any kind, if one comes in time. It is not kept for the calls above.
    std::optional<Record> Next(Milliseconds timeout);

private:
    HRESULT RequestWith(Ioctl code, const std::optional<Bytes>& input);
    bool Sort(Milliseconds timeout);

    decltype(::RIL_IOControl)* m_ioControl = nullptr;
    decltype(::RIL_Close)* m_close = nullptr;
    void* m_handle = nullptr;
    std::optional<Event> m_queueEvent;
    Bytes m_buffer = Bytes(256);
    std::map<HRESULT, Record> m_completions;
    std::vector<Record> m_broadcasts;
};

}  // namespace vantor::test
