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

// A started driver with one client, in front of the simulated modem, for the time of one input.
class Rig {
public:
    // Each bit of `switches` turns an eighth of the driver's feature switches on.
    explicit Rig(BYTE switches);
    ~Rig();

    void Send(const Request& request);
    // Lets the driver and the modem talk until the line has been quiet for that long, or for 200 commands.
    void Run(Milliseconds quietFor);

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
