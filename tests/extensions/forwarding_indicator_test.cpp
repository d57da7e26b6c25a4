#include "sub_code_bench.h"
#include "support/sim_card.h"
#include "vantor/sim_files.h"

namespace vantor::test {
namespace {

using ForwardingIndicator = RunningSubCodeTest;

constexpr std::string_view kWritten = "+CRSM: 144,0\r\n0\r";

TEST_F(ForwardingIndicator, APlainSimGetsTheCphsFlags) {
    const Event updated = Event::Named("RIL_CFU_UPDATE_EVENT", Event::AutoReset);
    DWORD lines = 0;
    for (const std::string flags : {"55", "5A", "A5", "AA"}) {
        EXPECT_THAT(Exchange("AT+CRSM=214,28435,0,0,1," + flags + '\r', kWritten, 4249, lines),
                    SucceedsWith(16, 3, 144, 0));
        EXPECT_EQ(Get(Key::Driver, "CFU_State"), lines++);
        EXPECT_TRUE(updated.IsSet());
    }
}

}  // namespace
}  // namespace vantor::test
