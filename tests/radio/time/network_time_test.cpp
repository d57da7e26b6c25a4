/*
 * Feeds network time reports to the driver and checks which zone is chosen, who applies it and
 * what happens to the clock. The value DisableNewNITZ, written before Start, selects the way: with
 * 0 a program gets a list of candidate zones, with 1 the driver sets zone and clock itself, with 2
 * the driver picks one zone and hands it to the program. ServedBy makes the network's country
 * known and Receive delivers a report; both clear the journal first, so they return just the
 * programs started by that step.
 */
#include "platform/time_zone.h"
#include "support/bench.h"
#include "support/sim_card.h"
#include "vantor/operators.h"

namespace vantor::test {
namespace {

constexpr std::string_view kCustomKey = R"(HKEY_LOCAL_MACHINE\Drivers\BuiltIn\RIL\NITZCUSTOMIZE)";

// Nothing is padded and seconds are left out, so 04:07 reads \"4:7\" in the expectations.
std::string Text(const platform::DateTime& time) {
    return (::testing::Message() << time.year << '-' << time.month << '-' << time.day << ' ' << time.hour << ':'
                                 << time.minute)
        .GetString();
}

class NetworkTime : public DriverTest {
protected:
    void StartWithPolicy(DWORD policy, DWORD enabled = 1) {
        Set(Key::Driver, "DisableNewNITZ", policy);
        Set(Key::Driver, "NITZEnable", enabled);
        Start();
    }

    // These two give the programs that are started.
    std::vector<std::string> ServedBy(const std::string& numeric) {
        platform::journal::Clear();
        Ask("AT+COPS=3,2;+COPS?\r", "+COPS: 0,2,\"" + numeric + "\",0\r\n0\r", Ioctl::GetCurrentOperator,
            OperatorFormat::Numeric);
        return Journal(Kind::Program);
    }

    std::vector<std::string> Receive(const std::string& time) {
        platform::journal::Clear();
        EXPECT_THAT(Report("+ZYTCTZV: \"" + time + "\"\r\n"), IsEmpty());
        return Journal(Kind::Program);
    }
};

TEST_F(NetworkTime, TheDriverPicksTheZoneByCountryAndOffset) {
    StartWithPolicy(2);
    // The clock can be set without a country, but the zone cannot be chosen. The offset is kept,
    // and the program starts as soon as the operator is known.
    EXPECT_THAT(Receive("09/05/12,08:30:00+32,1"), IsEmpty()) << "the network is not known yet";
    EXPECT_EQ(Text(platform::SystemTime()), "2009-5-12 8:30");
    EXPECT_THAT(ServedBy("46692"), ElementsAre("Horavane.exe -c 220"));

    // Offsets count quarter hours and include the daylight hour: \"-16,1\" is -4 h with daylight
    // time, so -5 h standard. \"-20\" is -5 h without it and gives another zone in the same
    // country. An empty zone means that no program may start.
    const struct {
        const char* network;
        const char* offset;
        const char* zone;
    } cases[] = {{"310260", "-16,1", "35"}, {"311480", "-20", "40"}, {"310260", "-24,1", "10"}, {"50501", "+38", "245"},
                 {"25001", "+16,1", "145"}, {"50501", "+4", ""},     {"29201", "+4", ""},       {"99901", "+4", ""}};
    for (const auto& [network, offset, zone] : cases) {
        ServedBy(network);
        const auto expected = *zone ? std::vector{std::string("Horavane.exe -c ") + zone} : std::vector<std::string>();
        EXPECT_EQ(Receive(offset), expected) << network << offset;
    }
    EXPECT_EQ(Text(platform::SystemTime()), "2009-5-12 8:30") << "a report without a time leaves the clock as it is";
}

TEST_F(NetworkTime, TheProgramGetsTheCandidatesAndTheClockIsSetOnlyOnce) {
    Set(Key::Driver, "OperatorNumeric", 310260U);
    StartWithPolicy(0);
    EXPECT_THAT(ServedBy("310260"), IsEmpty());
    // Zone 35 is both the first candidate and the suggestion after -d. The clock is handed over
    // with --timesync this once, which DisableSyncTime records for the later reports.
    EXPECT_THAT(Receive("09/05/12,08:30:00-16,1"),
                ElementsAre("Horavane.exe -c 35 40 20 10 15 4 3 2 -d 35 --timesync"));
    EXPECT_EQ(Get(Key::Driver, "DisableSyncTime"), 1U);

    // FakeMCC takes the place of the real network's country. No zone there fits +4, so the
    // candidates go out without a suggestion.
    Set(Key::Driver, "FakeMCC", 505U);
    EXPECT_THAT(Receive("10/01/01,00:00:00+4"), ElementsAre("Horavane.exe -c 225 245 255 260 265"));
    EXPECT_THAT(Receive("11/02/03,04:05:00+0"), IsEmpty()) << "the phone is in that zone";
    EXPECT_EQ(Text(platform::SystemTime()), "2009-5-12 8:30");

    // Switching network time on again sets the clock to what the last report has become meanwhile.
    Set(Key::Driver, "NITZEnable", 0U);
    Advance(2min);
    Set(Key::Driver, "NITZEnable", 1U);
    Settle();
    EXPECT_THAT(Journal(Kind::Program), ElementsAre("Horavane.exe -c 225 245 255 260 265 --timesync"));
    EXPECT_EQ(Text(platform::SystemTime()), "2011-2-3 4:7");
}

TEST_F(NetworkTime, TheDriverSetsZoneAndClockItselfOnceTheUserAllowsIt) {
    StartWithPolicy(1, 0);
    // The report arrives while network time is off. It changes nothing yet but is kept, and is
    // applied when NITZEnable becomes 1.
    Receive("09/05/12,08:30:00-16,1");
    EXPECT_EQ(platform::CurrentTimeZone().bias, 0);
    Set(Key::Driver, "NITZEnable", 1U);
    Settle();

    const platform::TimeZone zone = platform::CurrentTimeZone();
    // Local time is UTC minus both biases: 8:30 less 300 - 60 = 240 minutes is 4:30. The dates
    // below have no year, so their day is a week of the month: the second Sunday in March, the
    // first in November.
    EXPECT_EQ(zone.bias, 300);
    EXPECT_EQ(zone.daylightBias, -60);
    EXPECT_EQ(zone.daylightDate, (platform::DateTime{.month = 3, .day = 2, .hour = 2}));
    EXPECT_EQ(zone.standardDate, (platform::DateTime{.month = 11, .day = 1, .hour = 2}));
    EXPECT_EQ(Text(platform::LocalTime()), "2009-5-12 4:30");

    // In turn: a day that does not exist, an hour that would become 1 if cut to 16 bits, a year
    // out of range, no offset, an empty daylight field and an offset with too many digits.
    for (const char* unusable : {"10/02/30,00:00:00-16,1", "10/01/01,65537:00:00-16,1", "65535/01/01,00:00:00-16,1",
                                 "10/01/01,00:00:00", "10/01/01,00:00:00+4,", "10/01/01,00:00:00+400"}) {
        Receive(unusable);
        EXPECT_EQ(Text(platform::LocalTime()), "2009-5-12 4:30") << unusable;
    }
}

TEST_F(NetworkTime, TheOperatorsRulesShiftTheTimeAcrossMonthsAndYears) {
    for (const auto& [name, value] :
         {std::pair{"Enable", 1}, {"IfBias", 300}, {"IfDaylightBias", 0}, {"IfBias95", -570}}) {
        Set(kCustomKey, name, static_cast<DWORD>(value));
    }
    for (const char* name : {"TimeZoneInformation", "AppInfo", "AppInfo95"}) Set(kCustomKey, name, Bytes{1});
    Set(kCustomKey, "TimeZoneInformation95", Bytes{95});
    StartWithPolicy(1);
    const auto installed = [] { return Get<Bytes>(R"(HKEY_LOCAL_MACHINE\Time)", "TimeZoneInformation"); };

    // -20 quarter hours are -300 minutes, which matches IfBias 300. 2:00 less 5 h falls on the
    // last day of February.
    Receive("09/03/01,02:00:00-20");
    EXPECT_EQ(Text(platform::LocalTime()), "2009-2-28 21:0");
    EXPECT_EQ(installed(), Bytes{1});

    // +42 is 630 minutes; less the daylight hour that is 570, which matches IfBias95. 20:45 plus
    // 10:30 is 7:15 on the first day of the next year.
    Receive("09/12/31,20:45:00+42,1");
    EXPECT_EQ(Text(platform::LocalTime()), "2010-1-1 7:15");
    EXPECT_EQ(installed(), Bytes{95});
}

TEST_F(NetworkTime, TheOtherFormOfReportIsOnlyPassedOn) {
    Start();
    // The fields go out as they came: the year stays 9, not 2009, and the weekday, third in the
    // row, stays 0.
    const std::array<WORD, 8> asSent = {9, 5, 0, 12, 8, 30, 15, 0};
    EXPECT_THAT(Report("%CTZV: \"09/05/12,08:30:15-4\"\r\n"),
                ElementsAre(Carries(Notify::NetworkTime, 36, 3, 0x00400012, -240, 0, asSent)));
    EXPECT_THAT(Report("%CTZV: \"09/05,08:30:15-4\"\r\n"), IsEmpty());
}

TEST_F(NetworkTime, TheHomeCountrysPrefixIsPublished) {
    Start();
    BringSimUp(modem, client, {.imsi = "208011234567890"});
    EXPECT_EQ(Get<std::u16string>(Key::PhoneExtendFunction, "NationalCode"), u"+33");
}

}  // namespace
}  // namespace vantor::test
