// The test bench: the driver between a client and a scripted modem, on the simulated clock.
#pragma once

#include "support/client.h"
#include "support/phone.h"
#include "support/scripted_modem.h"

namespace vantor::test {

// The driver is not started yet: set the registry and the platform up, then call Start.
class DriverTest : public PlatformTest {
protected:
    using PlatformTest::PlatformTest;
    ~DriverTest() override { Unload(); }

    // Calls RIL_Init and opens the client; the modem has answered nothing yet. False when RIL_Init fails.
    bool Load();
    // Load, and the modem accepts the whole start-up. The broadcasts up to then are taken, and the minute's
    // "AT@SYSTEMTIME=" is answered in the background from then on. The radio counts as on; the SIM has not come up.
    void Start();
    void Unload();

    // Sends a request that takes one command, checks it, replies, and gives the completion.
    template <class... Arguments>
    Record Ask(std::string_view command, std::string_view reply, Ioctl code, const Arguments&... arguments) {
        const HRESULT id = client.Request(code, arguments...);
        modem.Expect(command).Reply(reply);
        return client.Completion(id);
    }

    // Sends a report and gives what is broadcast for it.
    std::vector<Record> Report(std::string_view bytes);

    ScriptedModem modem;
    std::optional<DriverLibrary> library;
    void* context = nullptr;
    Client client;
};

// The driver has started, with nothing in the registry.
class RunningDriverTest : public DriverTest {
protected:
    void SetUp() override { Start(); }
};

}  // namespace vantor::test
