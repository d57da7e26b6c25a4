#include "support/bench.h"

namespace vantor::test {
namespace {

class CauseMessages : public RunningDriverTest {
protected:
    // Each cause, in hex, with the number of its message; empty for none.
    void ExpectMessages(Milliseconds delay, std::initializer_list<std::pair<std::string, std::string>> cases) {
        for (const auto& [cause, number] : cases) {
            SCOPED_TRACE(cause);
            platform::journal::Clear();
            modem.Send("@ZYTDIS: " + cause + "\r\n");
            if (delay > 0ms) {
                Advance(delay - 100ms);
                EXPECT_THAT(Journal(Kind::Program), IsEmpty());
                Advance(100ms);
            }
            using Lines = std::vector<std::string>;
            EXPECT_EQ(Journal(Kind::Program), number.empty() ? Lines{} : Lines{"ZYTMessage.exe " + number});
        }
    }
};

TEST_F(CauseMessages, TheModemsOwnCausesAreShownAfterThreeSeconds) {
    ExpectMessages(3s, {{"F0", "3"}, {"F1", "2"}, {"F2", "7"}, {"F3", "8"}, {"11", ""}});
    Set(Key::Oem, "DisableZYTMsg7", 1U);
    ExpectMessages(3s, {{"F2", ""}, {"F3", "8"}});
}

TEST_F(CauseMessages, CindervaleAddsSomeOfTheNetworks) {
    Set(Key::Driver, "EnableCindervaleErrorMsg", 1U);
    ExpectMessages(3s, {{"1", "55"}, {"12", "52"}, {"2C", "53"}, {"2", ""}, {"F1", "2"}});
}

TEST_F(CauseMessages, QuorixShowsItsOwnAtOnce) {
    Set(Key::Driver, "EnableQuorixErrorMsg", 1U);
    ExpectMessages(0s, {{"11", "275"}, {"6", "201"}, {"2B", "211"}, {"7F", "238"}, {"10", ""}, {"80", ""}});
}

}  // namespace
}  // namespace vantor::test
