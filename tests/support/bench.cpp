/*
 * Starts and stops the driver for a test. Loading unloads first, so one driver runs at a time, and
 * Unload goes from the client to RIL_Deinit and then to the library, whose code the first two
 * still need.
 */
#include "support/bench.h"

namespace vantor::test {

bool DriverTest::Load() {
    Unload();
    context = ENTRY_POINT(library.emplace(), RIL_Init)(0);
    return context && client.Open(*library, context);
}

void DriverTest::Start() {
    ASSERT_TRUE(Load());
    modem.AnswerAll();
    modem.Always("AT@SYSTEMTIME=", kOk);
    client.Broadcasts();
}

void DriverTest::Unload() {
    client.Close();
    if (context) {
        const DWORD start = TickCount();
        EXPECT_TRUE(ENTRY_POINT(*library, RIL_Deinit)(std::exchange(context, nullptr)));
        EXPECT_LE(ElapsedSince(start), 100ms) << "RIL_Deinit waited for a thread that ignores the quit event";
    }
    library.reset();
}

std::vector<Record> DriverTest::Report(std::string_view bytes) {
    // Discards what was broadcast before this report.
    client.Broadcasts();
    modem.Send(bytes);
    return client.Broadcasts();
}

}  // namespace vantor::test
