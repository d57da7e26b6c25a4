#pragma once

#include <functional>

#include "core/util/buffers.h"
#include "platform/memory_line.h"
#include "platform/simulated_clock.h"
#include "simulator/modem.h"
#include "vantor/requests.h"

namespace vantor::fuzz {

// A request as the fuzzers spell it: a byte for the row of the request tables, two for the length of the input, most
// significant first, and the input. An input is filled up to what its row asks for, unless the length's top bit is set.
struct Request {
    static Request Read(ByteReader& data);

    Ioctl code;
    std::optional<Bytes> input;
};

// A started driver with one client, in front of the simulated modem.
class Rig {
public:
    // The rig for the next input. Starting the driver takes much longer than an input does, so one rig serves a few
    // dozen of them; its first says, by each bit of `switches`, whether an eighth of the feature switches is on.
    static Rig& Next(BYTE switches);

    explicit Rig(BYTE switches);
    ~Rig();

    void Send(const Request& request);
    // Lets the driver and the modem talk for that long, or for 200 commands.
    void Run(Milliseconds duration);

    platform::model::MemoryLine& Line() { return *m_line; }

    // Sees each write of the driver. What it gives is sent in place of the simulated modem's answer.
    std::function<std::optional<std::string>(std::string_view written)> intercept;

private:
    platform::model::SimulatedClock m_clock;
    std::optional<platform::model::MemoryLine> m_line;
    simulator::Modem m_modem;
    void* m_context;
    void* m_handle;
};

}  // namespace vantor::fuzz
