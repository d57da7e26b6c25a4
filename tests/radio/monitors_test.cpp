#include "platform/shell.h"
#include "support/bench.h"
#include "support/sim_card.h"

namespace vantor::test {
namespace {

using Monitors = DriverTest;

TEST_F(Monitors, TheModemIsToldTheLocalTimeAfterAMinuteWithoutEvents) {
    Start();
    modem.Always("AT@SYSTEMTIME=", "");
    Advance(30s);
    platform::SetSystemTime({.year = 2009, .month = 5, .day = 12, .hour = 8, .minute = 30, .second = 15});
    platform::SetUtcOffset(2h);
    // Without a network there is nothing to poll.
    Event::Named("TriggerSignalStrengthPollingEvent", Event::AutoReset).Set();
    modem.Expect("AT@SYSTEMTIME=10,31,15,2009,5,12\r").Ok();
}

TEST_F(Monitors, ASettingsReloadMayResetTheRadioAtOnceOnlyWithoutASim) {
    Set(Key::Driver, "EnableChangeSettingOnTheFly", 1U);
    Start();
    const auto reload = [] {
        Set(Key::Driver, "RadioResetReady", 0U);
        Set(Key::Driver, "ReLoadingNVItem", 1U);
        Settle();
    };
    reload();
    EXPECT_EQ(Get(Key::Driver, "ReLoadingNVItem"), 0U);
    EXPECT_EQ(Get(Key::Driver, "RadioResetReady"), 1U);

    BringSimUp(modem, client);
    modem.AnswerAll(10s);
    Set(R"(HKEY_LOCAL_MACHINE\Software\ZYT\Rapidloc)", "EnableCertData", 1U);
    reload();
    EXPECT_EQ(Get(Key::Driver, "WaitUntilCanResetRadio_TIMEOUT"), 60U);
    reload();
    Advance(59s);
    EXPECT_EQ(Get(Key::Driver, "ReLoadingNVItem"), 1U) << "the first reload still waits for the GPS data";
    Advance(1s);
    EXPECT_EQ(Get(Key::Driver, "ReLoadingNVItem"), 0U);
    EXPECT_EQ(Get(Key::Driver, "RadioResetReady"), 0U);
}

TEST_F(Monitors, TheNetworkLockProgramStartsOnceWhenTheShellIsUp) {
    platform::model::SetShellReady(false);
    Start();
    EXPECT_THAT(Report("@SIMLOCK: 1A\r\n"), IsEmpty());
    Advance(10s);
    EXPECT_THAT(Journal(Kind::Program), IsEmpty());
    platform::model::SetShellReady(true);
    Advance(200ms);
    Report("@SIMLOCK: 2\r\n");
    EXPECT_THAT(Journal(Kind::Program), ElementsAre(R"(\Windows\Lockvane.exe 26)"));
}

}  // namespace
}  // namespace vantor::test
