/*
 * Drives the driver's network operator requests against a scripted modem: a test names the AT
 * command it expects, supplies the reply, and checks the completed record, the broadcasts and the
 * registry values that result. The fixture wraps the two queries used most, the current operator
 * and the network scan, so that tests give just the variable part of the reply. Registry settings
 * and the state of the SIM decide many results, which is why several tests set values first and
 * then restart the driver or bring the SIM up. Bad arguments are expected to fail in the request
 * itself, with no modem exchange.
 */
#include "core/util/format.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "support/bench.h"
#include "support/sim_card.h"
#include "vantor/network.h"
#include "vantor/operators.h"

namespace vantor::test {
namespace {

using Names = OperatorNamesRecord;

// The base fixture has the driver running already. Where a test needs a setting to apply from the
// start, it restarts the driver itself.
class OperatorRequests : public RunningDriverTest {
protected:
    // Takes what follows "+COPS: " and appends the numeric result code 0, which is OK when the
    // modem answers without words. The command sets the numeric format and queries on one line,
    // yet the reply may use another format, and tests rely on that to feed in long and short
    // names.
    Record Current(std::string_view reply) {
        return Ask("AT+COPS=3,2;+COPS?\r", "+COPS: " + std::string(reply) + "\r\n0\r", Ioctl::GetCurrentOperator,
                   OperatorFormat::Numeric);
    }

    // Appends the lists of supported modes and formats that end a scan reply. They stand in
    // parentheses like the operators, after an empty field, so a parser that missed that gap would
    // return them as networks.
    std::vector<OperatorInfoRecord> Scan(std::string_view groups) {
        return Ask("AT+COPS=?\r", "+COPS: " + std::string(groups) + ",,(0,1,4),(0,1,2)\r\n0\r", Ioctl::GetOperatorList)
            .AsArray<OperatorInfoRecord>();
    }
};

// In the params of a names record 0x1 marks the long name, 0x2 the short one, 0x4 the numeric code
// and 0x8 the country, while 0x10 and 0x40 tell the technology. Before the SIM is read the long
// name's bit is set but the name itself is empty: technology 2 gives 0x5 | 0x40 = 0x45 with the
// code alone filled in.
TEST_F(OperatorRequests, TheCurrentOperatorAnnouncesItsTechnologyAndHasNoNameBeforeTheSimIsRead) {
    struct Case {
        DWORD technology, namesBit, capability, system, icon;
    };
    // Technologies 4 and 7 set neither technology bit in the record but still produce their
    // broadcasts and an icon value, so the columns cannot be derived from one another.
    for (const Case test : {Case{0, 0x10, 0, 0x10, 1},
                            {2, 0x40, 1, 0x100, 0x10},
                            {3, 0x10, 0, 0x20, 8},
                            {4, 0, 1, 0x200, 0x40},
                            {16, 0x10, 1, 8, 1},
                            {7, 0, 0, 8, 1}}) {
        SCOPED_TRACE(test.technology);
        EXPECT_THAT(Current("0,2,\"23415\"," + std::to_string(test.technology)),
                    SucceedsWith(Names{.params = 0x5 | test.namesBit, .numeric = "23415"}));
        EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::AccessTechnology, test.technology),
                                                     Carries(Notify::SystemCapability, test.capability),
                                                     Carries(Notify::SystemType, test.system)));
        EXPECT_EQ(Get(R"(HKEY_LOCAL_MACHINE\System\OEM_State\RSSI)", "CSAF"), test.icon);
    }
    // The code is stored as a number, so "23415" from the reply reads back as 23415.
    EXPECT_EQ(Get(Key::Driver, "OperatorNumeric"), 23415U);
    // A reply with just the mode means that no operator is selected and has its own error. A reply
    // with an unknown format, 3, is a general failure instead.
    EXPECT_THAT(Current("0"), FailsWith(static_cast<HRESULT>(0x8100065A)));
    EXPECT_THAT(Current("0,3,\"x\""), FailsWith(E_FAIL));
    // Format 4 is refused by the request itself, so no modem reply is scripted here.
    EXPECT_EQ(client.Request(Ioctl::GetCurrentOperator, 4), E_INVALIDARG);
    // An unsolicited report changes the system type without a new operator query. The value is the
    // one that technology 4 gives in the table above.
    EXPECT_THAT(Report("+PSRABHS: 1\r\n"), ElementsAre(Carries(Notify::SystemType, 0x200)));
}

// The SIM's home network is 23415, limited to 2 contexts, and the visited one is 26201, limited to
// 3. Different numbers make it visible whose entry a rule picked.
TEST_F(OperatorRequests, TheContextLimitFollowsTheNetworkAndTheRoamingRule) {
    BringSimUp(modem, client);
    Set(R"(HKEY_LOCAL_MACHINE\Software\OEM\RIL\OperatorContexts\23415)", "UMTSContextNumber", 2U);
    Set(R"(HKEY_LOCAL_MACHINE\Software\OEM\RIL\OperatorContexts\26201)", "UMTSContextNumber", 3U);
    // Status 5 is registered while roaming, without which the roaming rule would have no bearing.
    Report("+CREG: 5\r\n");
    // Answers whatever the report set off, so that the next command on the line is the one Current
    // expects.
    modem.AnswerAll();
    // Rule 3 yields the visited network's 3 and rule 0 yields 1, which neither entry holds. The
    // order 0, 1, 3, 2 makes the expected limit differ from the one before it in each pass, so a
    // value left over from the previous pass cannot satisfy the check.
    for (const auto& [rule, limit] : {std::pair{0U, 1U}, {1, 2}, {3, 3}, {2, 2}}) {
        Set(Key::Driver, "PDPNumberForRoaming", rule);
        Current("0,2,26201,2");
        EXPECT_EQ(Get(Key::Cellular, "NetworkContexts"), limit) << "rule " << rule;
    }
}

TEST_F(OperatorRequests, AScanMergesTechnologiesAndOutlivesABadGroup) {
    Set(Key::PhoneSetting, "ShowRATOnGetOperatorList", 1U);
    // The raw string needs the delimiter x because the name "Odd (one)" contains a parenthesis
    // followed by a quote, which would end a plain raw string. That group also lacks its numeric
    // code and has to be skipped without losing the groups behind it.
    const auto list = Scan(R"x((2,"V","v","23415",0),(1,"Odd (one)",5),(1,"V","v","23415",2),(3,"Own","","99999"))x");
    ASSERT_THAT(list, SizeIs(2));
    EXPECT_EQ(list[0].params, 0x6U);
    // 23415 is listed as current (2) on one technology and as available (1) on the other. The
    // merged entry keeps the stronger status.
    EXPECT_EQ(list[0].status, OperatorStatus::Current);
    // The built-in name for 23415 replaces the "V" of the reply, and the suffix joins the
    // technologies of both groups. "Own" below keeps the modem's name since 99999 has no built-in
    // one, and gets no suffix because its group tells no technology.
    EXPECT_STREQ(list[0].names.longName, "Vodafone UK (2G/3G)");
    EXPECT_EQ(list[1].status, OperatorStatus::Forbidden);
    EXPECT_STREQ(list[1].names.longName, "Own");
    EXPECT_THAT(Scan(""), IsEmpty());
}

TEST_F(OperatorRequests, ANameTooLongForItsFieldIsKeptCutAtACharacter) {
    // Each Ü takes two bytes, so this is 1 + 40 = 41 bytes. The leading "a" makes a cut at 31
    // bytes fall exactly between characters: 1 + 15 * 2.
    const std::string longName = "a" + Repeat("Ü", 20);
    const std::string shortName = Repeat("Ü", 8);
    const auto list = Scan(Format(R"((1,"%s","%s","99999",2))", longName, shortName));
    ASSERT_THAT(list, SizeIs(1));
    EXPECT_EQ(std::string(list[0].names.longName), longName.substr(0, 31));
    // Eight characters are 16 bytes and do not fit with the terminator. Seven remain, 14 bytes,
    // because byte 15 would be half a character.
    EXPECT_EQ(std::string(list[0].names.shortName), shortName.substr(0, 14));

    // The current operator has no name until the SIM is read, so the second half of the test needs
    // this. Formats 0 and 1 then deliver the long and the short name.
    BringSimUp(modem, client);
    EXPECT_EQ(std::string(Current(Format(R"(0,0,"%s",2)", longName)).As<Names>().longName), longName.substr(0, 31));
    EXPECT_EQ(std::string(Current(Format(R"(0,1,"%s",2)", shortName)).As<Names>().shortName), shortName.substr(0, 14));
}

// The names in the reply are empty, so each one has to be looked up: first in the registry, then
// in the built-in table, and finally the code stands for itself. 26201 is set in the registry to
// show that this entry wins.
TEST_F(OperatorRequests, NamesComeFromTheRegistryTheTableOrTheCode) {
    Set(R"(HKEY_LOCAL_MACHINE\Software\Microsoft\RIL\OperatorNames)", "26201", u"Mine");
    // Has to precede the scans, as the table's name for 460000 is expected in Chinese characters
    // here.
    platform::model::SetSystemLocale(platform::Locale::ChineseMainland);
    for (const auto& [code, name] : {std::pair{"26201", "Mine"},
                                     {"310260", "T-Mobile"},
                                     {"234015", "Vodafone UK"},
                                     {"460000", "中国移动"},
                                     {"99999", "99999"}}) {
        EXPECT_STREQ(Scan(std::string("(1,\"\",\"\",\"") + code + "\")").at(0).names.longName, name);
    }
}

TEST_F(OperatorRequests, ANameFromTheRegistryTooLongForItsFieldIsCutAtACharacter) {
    // Two bytes each in the system code page: fifteen fit the long name's 31 bytes.
    Set(R"(HKEY_LOCAL_MACHINE\Software\Microsoft\RIL\OperatorNames)", "26201", Repeat(u"Ü", 33));
    EXPECT_EQ(std::string(Scan(R"((1,"","","26201"))").at(0).names.longName), Repeat("Ü", 15));
    BringSimUp(modem, client);
    // The scan and the current operator both read the registry name, and both have to shorten it
    // in the same way.
    EXPECT_EQ(std::string(Current("0,2,\"26201\",2").As<Names>().longName), Repeat("Ü", 15));
}

// The list comes from the driver's own table, so the request completes without a scripted reply.
TEST_F(OperatorRequests, AllOperatorsAreSortedByCountryWithTheCountrylessLast) {
    const auto all = client.Completion(client.Request(Ioctl::GetAllOperatorsList)).AsArray<Names>();
    ASSERT_THAT(all, SizeIs(867));
    const auto countryOf = [](const Names& names) { return std::string_view(names.country); };
    // 857 entries with a country and 10 without make up the 867. The last ten need a check of
    // their own because "--" sorts before letters, and a plain sort would put them in front.
    EXPECT_TRUE(std::ranges::is_sorted(std::span(all).first(857), {}, countryOf));
    for (const Names& names : std::span(all).last(10)) EXPECT_EQ(countryOf(names), "--");
    // 0xD is long name, numeric code and country; there is no short name.
    EXPECT_EQ(all.front().params, 0xDU);
}

TEST_F(OperatorRequests, ThePreferredListIsReadAndEdited) {
    const auto list = Ask("AT+CPOL=,2;+CPOL?\r",
                          "+CPOL: 1,2,\"23415\",0,0,1\r\n+CPOL: 2,2,\"26201\",1\r\n+CPOL: 7,2,\"00101\",1,0,1\r\n0\r",
                          Ioctl::GetPreferredOperatorList, OperatorFormat::Numeric)
                          .AsArray<OperatorInfoRecord>();
    // The second line ends after the first technology flag and is left out. The survivors keep the
    // modem's index, so the list goes from 1 to 7.
    ASSERT_THAT(list, SizeIs(2));
    // The flags 0,0,1 add the bit 0x40 to 0xD. Entry 7 has the flags 1,0,1, and with both
    // technologies allowed no technology bit is set.
    EXPECT_EQ(list[0].names.params, 0x4DU);
    EXPECT_EQ(list[1].index, 7U);
    EXPECT_EQ(list[1].names.params, 0xDU);
    // The leading zeros of "00101" are lost.
    EXPECT_STREQ(list[1].names.numeric, "101");

    const Names names{.params = 0x3, .longName = "Long", .shortName = "Short"};
    // With both names present the short one is sent, in format 1. The constant for the first free
    // place leaves the index out of the command, so the modem chooses it.
    Ask("AT+CPOL=,1,\"Short\",1,0,0\r", kOk, Ioctl::AddPreferredOperator, kFirstFreeOperatorIndex, names);
    BringSimUp(modem, client, {.type = 2});
    // After a card of type 2 has come up, the same names are sent with the flags 1,0,1 instead of
    // 1,0,0.
    Ask("AT+CPOL=3,1,\"Short\",1,0,1\r", kOk, Ioctl::AddPreferredOperator, 3, names);
    Ask("AT+CPOL=3\r", kOk, Ioctl::RemovePreferredOperator, 3);
}

// Modes 0, 1 and 4 are automatic, manual, and manual with a fall back to automatic.
TEST_F(OperatorRequests, SelectionSendsTheOperatorOnlyWhenManualAndOnlyAsPlainText) {
    const auto select = [&](std::string_view command, SelectionMode mode, const Names& names) {
        EXPECT_THAT(Ask(command, kOk, Ioctl::RegisterOnNetwork, mode, names), Succeeds());
    };
    select("AT+COPS=0\r", SelectionMode::Automatic, {});
    // In automatic mode the format may go out, but the operator itself is left off even though the
    // record carries it.
    select("AT+COPS=0,2\r", SelectionMode::Automatic, {.params = 0x4, .numeric = "23415"});
    select("AT+COPS=1,0,\"Net\"\r", SelectionMode::Manual, {.params = 0x1, .longName = "Net"});
    // 0x55 marks a long name, a numeric code and both technology bits. The numeric code takes
    // precedence, and the two technology bits together become the single value 2.
    select("AT+COPS=4,2,\"23415\",2\r", SelectionMode::ManualThenAutomatic, {.params = 0x55, .numeric = "23415"});

    // Filling the whole array leaves no terminator, so reading it as a string would run past the
    // field.
    Names unterminated{.params = 0x4};
    std::ranges::fill(unterminated.numeric, '1');
    // The quote in the second record would close the argument, and the modem would run the rest as
    // a command of its own. The third record has a technology bit but nothing that identifies an
    // operator.
    for (const Names& bad : {unterminated, Names{.params = 0x1, .longName = "x\";+CFUN=0"}, Names{.params = 0x10}}) {
        EXPECT_EQ(client.Request(Ioctl::RegisterOnNetwork, SelectionMode::Manual, bad), E_INVALIDARG);
        EXPECT_EQ(client.Request(Ioctl::AddPreferredOperator, 1, bad), E_INVALIDARG);
    }
}

TEST_F(OperatorRequests, ADetachWaitsForTheReleaseOfACallWhereTheOperatorWantsIt) {
    Set(Key::Driver, "EnableKDNFeatures", 1U);
    Start();
    Ask("ATH\r", kOk, Ioctl::Hangup);
    Advance(1s);
    // The time is taken one second after the hang-up. The detach ends two seconds later, so the
    // wait is measured from the release of the call, three seconds in all, and not from the
    // request.
    const DWORD start = TickCount();
    EXPECT_THAT(Ask("AT+COPS=2\r", kOk, Ioctl::UnregisterFromNetwork), Succeeds());
    EXPECT_EQ(ElapsedSince(start), 2s);
}

TEST_F(OperatorRequests, SubscriberNumbersLeaveOutEmptyAndIncompleteLines) {
    // The first line has an empty number, and the last gives a speed without the service that must
    // follow it. Both are dropped.
    const auto numbers = Ask("AT+CNUM\r",
                             "+CNUM: ,\"\",129\r\n+CNUM: \"4D65\",\"+4412\",145\r\n+CNUM: ,\"34\",129,7,4,1\r\n"
                             "+CNUM: ,\"56\",129,7\r\n0\r",
                             Ioctl::GetSubscriberNumbers)
                             .AsArray<SubscriberNumberRecord>();
    ASSERT_THAT(numbers, SizeIs(2));
    // 0x23 includes the bit 0x2 for the description. 0x3D lacks it and has the bits 0x4, 0x8 and
    // 0x10 for speed, service and capability.
    EXPECT_EQ(numbers[0].params, 0x23U);
    EXPECT_EQ(std::u16string(numbers[0].description), u"Me");
    EXPECT_EQ(numbers[1].params, 0x3DU);
    // The modem's 7, 4 and 1 are translated into 15, 5 and 2. The index counts the numbers kept,
    // so the third line of the reply gets index 1.
    EXPECT_EQ(std::tuple(numbers[1].speed, Raw(numbers[1].service), Raw(numbers[1].capability), numbers[1].index),
              std::tuple(15U, 5U, 2U, 1U));
}

TEST_F(OperatorRequests, ASubscriberNumberWhoseNameCannotBeDecodedIsKeptWithoutIt) {
    // "81" opens a 16-bit text form that needs more bytes than there are. The number must survive
    // that, with the description bit cleared: 0x21 instead of 0x23.
    const auto numbers = Ask("AT+CNUM\r", "+CNUM: \"81\",\"+4412\",145\r\n+CNUM: \"4D65\",\"56\",129\r\n0\r",
                             Ioctl::GetSubscriberNumbers)
                             .AsArray<SubscriberNumberRecord>();
    ASSERT_THAT(numbers, SizeIs(2));
    EXPECT_EQ(numbers[0].params, 0x21U);
    EXPECT_EQ(std::u16string(numbers[0].address.address), u"4412");
    EXPECT_EQ(std::u16string(numbers[0].description), u"");
    // The entry without a name still takes index 0, so the next one is 1.
    EXPECT_EQ(std::tuple(numbers[1].params, numbers[1].index), std::tuple(0x23U, 1U));
    EXPECT_EQ(std::u16string(numbers[1].description), u"Me");
}

TEST_F(OperatorRequests, TheHomeNetworkIsPublishedAndNamesTheAssistedGpsHost) {
    // The digits of this host are placeholders: 000 gives way to the network code and 111 to the
    // country code.
    Set(Key::Agps, "DynamicURL", u"mnc000.mcc111.org");
    // No home network is recognised for this IMSI. The published code is then 0, and no host is
    // sent.
    EXPECT_THAT(BringSimUp(modem, client, {.imsi = "999991234567890"}), Not(Contains(StartsWith("AT@AGPSTLS"))));
    EXPECT_EQ(Get(Key::PhoneExtendFunction, "MCCMNC"), 0U);
    // The network code is padded to three digits, so 15 becomes mnc015, while the 260 of a
    // three-digit network is used as it is.
    EXPECT_THAT(BringSimUp(modem, client), Contains("AT@AGPSTLSHOSTNAME=mnc015.mcc234.org\r"));
    EXPECT_EQ(Get(Key::PhoneExtendFunction, "MCCMNC"), 23415U);
    EXPECT_THAT(BringSimUp(modem, client, {.imsi = "310260123456789"}),
                Contains("AT@AGPSTLSHOSTNAME=mnc260.mcc310.org\r"));
    EXPECT_EQ(Get<std::u16string>(Key::PhoneExtendFunction, "MCCMNC_SZ"), u"310260");
}

// A server address alone leaves the home network's host in use. The command is withheld in the two
// cases where a TLSHostName value exists.
TEST_F(OperatorRequests, OnlyAConfiguredTlsHostKeepsTheHomeNetworkFromNamingTheAssistedGpsHost) {
    Set(Key::Agps, "DynamicURL", u"mnc000.mcc111.org");
    const struct {
        std::optional<std::u16string> server, host;
        bool named;
    } cases[] = {{u"10.1.2.3", std::nullopt, true}, {std::nullopt, u"supl.example", false}, {u"10.1.2.3", u"", false}};
    for (const auto& [server, host, named] : cases) {
        for (const auto& [name, value] : {std::pair{"ServerIP", server}, {"TLSHostName", host}}) {
            if (value)
                Set(Key::Agps, name, *value);
            else
                platform::registry::DeleteValue(Key::Agps, name);
        }
        // A restart makes the driver begin each case with the settings just written.
        Unload();
        Start();
        const auto commands = BringSimUp(modem, client);
        const bool sent = std::ranges::find(commands, "AT@AGPSTLSHOSTNAME=mnc015.mcc234.org\r") != commands.end();
        EXPECT_EQ(sent, named) << (server ? "with" : "without") << " a server, " << (host ? "with" : "without")
                               << " a host";
    }
}

}  // namespace
}  // namespace vantor::test
