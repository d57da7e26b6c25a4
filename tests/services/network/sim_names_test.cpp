/*
 * Checks how the driver names a network from the files of the SIM, first with the record decoders
 * alone and then through the whole driver. In the driver tests a simulated card holds the files;
 * the driver reads them when the SIM comes up or after an over-the-air update, keeps a copy in the
 * registry, and combines them with display rules, built-in names and registry entries when the
 * current operator is requested. Tests therefore add files and settings before the start, and must
 * trigger an update for any file they change later. The last tests cover other files read along
 * the way, the service profile and the broadcast channels.
 */
#include "services/network/sim_names.h"

#include "core/util/codecs.h"
#include "core/util/format.h"
#include "services/sim/sim_file_ids.h"
#include "support/bench.h"
#include "support/sim_card.h"

namespace vantor::test {
namespace {

// The registry copy of the decoded names. Its subkeys used below are spn, cphsons and one per
// record under opl.
constexpr std::string_view kCache = R"(HKEY_LOCAL_MACHINE\Comm\Cellular\Ril\EONS.cache)";

// A name is a tag 43, a length and a coding byte, then the text. In the first record 85 announces
// packed 7-bit text with five spare bits: five bytes are 40 bits, of which 5 * 7 = 35 make
// "hello". Other tags are skipped by their length, and a length that runs past the record yields
// no name.
TEST(SimNameCoding, NetworkNames) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"430685E8329BFD06FFFF", "hello"},
        {"43088731D98C56B3DD00", "1234567"},  // seven spare bits are no eighth character
        {"4305900041004245", "AB"},
        {"8001004303900041", "A"},
        {"43099000410042", ""},  // longer than the record
        {"4300", ""},
        {"FFFF", ""},
    };
    for (const auto& [record, name] : cases) EXPECT_EQ(DecodePnnRecord(HexToBytes(record)).longName, name) << record;
}

TEST(SimNameCoding, TheFirstMatchingOplRecordDecides) {
    SimNameLists lists;
    // A record is a network in swapped digits, a range of location areas and the number of a name.
    // The first covers 23415 in areas 0x10 to 0x20 with name 0, the second the same network
    // everywhere with name 1. The D in the third stands for any digit.
    for (const auto* record : {"32F4510010002000", "32F4510000FFFE01", "6252D10000FFFE01", "02F8100100020009"}) {
        lists.opl.Add(DecodeOplRecord(HexToBytes(record)).value());
    }
    lists.pnn.Add(DecodePnnRecord(HexToBytes("4303900041")));

    // Area 0x21 lies just outside the first record, so the second decides. At 0x20 the first
    // record matches and ends the search, although it carries no name.
    EXPECT_TRUE(lists.FindOPLName(23415, 0x21));
    EXPECT_TRUE(lists.FindOPLName(234150, kAnyLac));
    EXPECT_FALSE(lists.FindOPLName(23415, 0x20)) << "record 0 means no name";
    // The wildcard is the middle digit of a three-digit network code, so 262195 matches while the
    // two-digit 26215 does not.
    EXPECT_TRUE(lists.FindOPLName(262195, 1));
    EXPECT_FALSE(lists.FindOPLName(26215, 1));
    EXPECT_FALSE(lists.FindOPLName(20801, 0x100)) << "a record beyond the names";
    EXPECT_FALSE(DecodeOplRecord(HexToBytes("32F451")));
    // Blank entries and the incomplete one at the end are passed over, even though the lengths
    // promise more bytes than follow. The x marks the absent third digit of the network code.
    EXPECT_THAT(DecodeSpdi(HexToBytes("A30B800962F210FFFFFF32")).value(), ElementsAre("26201x"));
}

// The driver is not yet running here, so a test can lay out files and settings before it calls
// Start.
class SimNames : public DriverTest {
protected:
    SimNames() { AddFile(EF::Services, "00C00400003004"); }

    // The latest answer holds.
    void Answer(std::string command, std::string_view hex) {
        // New answers go in front of the old ones, which stay in the list. That lets a test
        // replace a file by adding it again. 144,0 is the SIM's status for success.
        card.replies.emplace(card.replies.begin(), std::move(command), Format("+CRSM: 144,0,%s\r\n0\r", hex));
    }

    // The driver asks for a file's status (192) before it reads the content (176), so both need an
    // answer. The status carries the size in bytes, half the number of hex digits. The comma at
    // the end of each command keeps one file number from matching a longer one.
    void AddFile(DWORD id, std::string_view hex) {
        Answer(Format("AT+CRSM=192,%u,", id), Format("0000%04X%04X040011F04401020000", hex.size() / 2, id));
        Answer(Format("AT+CRSM=176,%u,", id), hex);
    }

    // All records must be as long as the first, and there must be at least one. Two records of 5
    // bytes give a status with total size 10 and record length 5, from which the driver works out
    // how many to read. Records are numbered from 1.
    void AddRecords(DWORD id, std::vector<std::string_view> records) {
        const std::size_t size = records.front().size() / 2;
        Answer(Format("AT+CRSM=192,%u,", id),
               Format("0000%04X%04X040011F044010201%02X", size * records.size(), id, size));
        for (std::size_t i = 0; i < records.size(); ++i) Answer(Format("AT+CRSM=178,%u,%u,", id, i + 1), records[i]);
    }

    // Signals the event that makes the driver read the name files again, then answers those reads
    // from the card. Without it a changed file has no effect on a running driver.
    void UpdateOverTheAir() {
        Event::Named("OTA_EONS_FALSH", Event::ManualReset).Set();
        AnswerSimStartUp(modem, card, 1s);
    }

    // After a registration report with that status.
    OperatorNamesRecord NamesOn(std::string_view network, std::string_view status = "1", DWORD technology = 0) {
        const std::string reply = Format("+COPS: 0,2,\"%s\",%u\r\n0\r", network, technology);
        // A standing answer, in place before the report, also serves a query that the report
        // itself may set off.
        modem.Always("AT+COPS=3,2", reply);
        Report(Format("+CREG: %s\r\n", status));
        const HRESULT id = client.Request(Ioctl::GetCurrentOperator, OperatorFormat::Numeric);
        return client.Completion(id).As<OperatorNamesRecord>();
    }

    std::string NameOn(std::string_view network, std::string_view status = "1", DWORD technology = 0) {
        return NamesOn(network, status, technology).longName;
    }

    SimCard card{.type = 2};
};

// The first byte of the provider's name file holds two conditions. With 01 the network's name is
// shown beside the provider's at home; with 02 the provider's is left out when roaming. The rule
// in the registry can then override the outcome, for instance 8, which drops the provider's name
// abroad.
TEST_F(SimNames, TheDisplayRulesChooseBetweenNetworkAndProvider) {
    AddFile(EF::ONS, "43504853FF");
    // Lists 20801 as a network of the provider. With condition 02 and rule 0 it therefore shows
    // "SP" like a home network, while the unlisted 26201 shows its own name.
    AddFile(EF::SPDI, "A305800302F810");
    Start();
    BringSimUp(modem, client, card);

    struct Case {
        std::string_view condition;
        DWORD rule;
        std::string_view network, status, name;
    };
    const Case cases[] = {
        {"00", 0, "23415", "1", "SP"},          {"00", 7, "23415", "1", ""},
        {"00", 5, "23415", "1", "Vodafone UK"}, {"00", 5, "26201", "5", "GSM Telekom"},
        {"00", 0, "26201", "5", "Telekom SP"},  {"00", 8, "26201", "5", "Telekom"},
        {"00", 2, "23410", "5", "SP"},          {"00", 2, "20801", "5", "Orange SP"},
        {"02", 0, "26201", "5", "Telekom"},     {"02", 0, "20801", "5", "SP"},
        {"02", 0, "123", "5", "00123"},         {"01", 0, "23415", "1", "Vodafone UK SP"},
        {"01", 1, "23415", "1", "CPHS SP"},     {"01", 8, "23415", "1", "SP"},
    };
    for (const Case& test : cases) {
        AddFile(EF::SPN, Format("%s5350FFFF", test.condition));
        UpdateOverTheAir();
        // The rule is written after the files were read and still applies to the next request, so
        // it is looked up when the name is put together.
        Set(Key::PhoneSetting, "ONSDisplayRule", test.rule);
        EXPECT_EQ(NameOn(test.network, test.status), test.name) << "rule " << test.rule << " on " << test.network;
    }
}

TEST_F(SimNames, OperatorsDecorateTheName) {
    Set(Key::PhoneSetting, "Enable3GLongNamePrefix", 1U);
    Set(Key::PhoneSetting, "LongNamePrefix", u"3G");
    Set(Key::PhoneSetting, "VexONSEnable", 1U);
    Start();
    BringSimUp(modem, client, card);
    // The prefix is joined with a blank and applies to technology 2. The other operator's
    // decoration names the technology behind the name instead.
    EXPECT_EQ(NameOn("23415", "1", 2), "3G Vodafone UK");
    EXPECT_EQ(NameOn("45403", "1", 0), "Vex (2G)");
}

TEST_F(SimNames, TheProvidersNameIsInTheSystemCodePageAndEveryCutKeepsWholeCharacters) {
    // Ü and then fifteen times ü, in the GSM alphabet: 32 bytes in UTF-8.
    const std::string provider = "Ü" + Repeat("ü", 15);
    Set(Key::PhoneSetting, "Enable3GLongNamePrefix", 1U);
    Set(Key::PhoneSetting, "LongNamePrefix", u"3G+");
    Start();
    BringSimUp(modem, client, card);

    AddFile(EF::SPN, "005E" + Repeat("7E", 15));
    UpdateOverTheAir();
    // The cache keeps all sixteen characters, since the limit belongs to the field of the names
    // record and not to the text.
    EXPECT_EQ(Get<std::u16string>(Format("%s\\spn", kCache), "ServiceProviderName"), u"Ü" + Repeat(u"ü", 15));
    // The field has room for 31 bytes and the name needs 32. Fifteen characters make 30; the 31st
    // byte would be half a character.
    EXPECT_EQ(NameOn("23415"), provider.substr(0, 30));

    AddFile(EF::SPN, "015E" + Repeat("7E", 15));
    UpdateOverTheAir();
    // The network's name and a blank take 12 bytes. Of the 19 left, 18 hold whole characters. With
    // the prefix and its blank, 4 bytes more, 15 are left and 14 are used.
    EXPECT_EQ(NameOn("23415"), "Vodafone UK " + provider.substr(0, 18));
    EXPECT_EQ(NameOn("23415", "1", 2), "3G+ Vodafone UK " + provider.substr(0, 14));
}

TEST_F(SimNames, APreRoamingNetworksShortNameKeepsWholeCharacters) {
    const std::string name = Repeat("Ü", 8);
    Set(Key::PreRoamNetwork, "Enable", 1U);
    Set(Format("%s\\0", Key::PreRoamNetwork), "OperatorID", 26201U);
    Set(Format("%s\\0", Key::PreRoamNetwork), "OperatorName", Repeat(u"Ü", 8));
    // The SIM itself names this network "A" and "B" in all location areas. The registry entry has
    // to win over both the long and the short name.
    AddRecords(EF::PNN, {"43039000414503900042"});
    AddRecords(EF::OPL, {"62F2100000FFFE01"});
    Start();
    BringSimUp(modem, client, card);

    const OperatorNamesRecord names = NamesOn("26201", "5");
    EXPECT_EQ(std::string(names.longName), name + "-Pontel");
    // Eight characters are 16 bytes, too many for the short field, so seven remain. The long name
    // has room for all eight and the suffix.
    EXPECT_EQ(std::string(names.shortName), name.substr(0, 14));
}

TEST_F(SimNames, TheCphsOperatorNameIsInTheSystemCodePageAndCutAtACharacter) {
    // "Télé2 @ $" in the GSM alphabet, where "@" is 0x00.
    AddFile(EF::ONS,
            "54056C0532200020"
            "02FFFFFF");
    // Rule 1 makes the driver show the CPHS name, which it would not prefer otherwise.
    Set(Key::PhoneSetting, "ONSDisplayRule", 1U);
    Start();
    BringSimUp(modem, client, card);
    // The zero byte is a character here and must not end the text; the FF bytes behind it do.
    EXPECT_EQ(NameOn("23415"), "Télé2 @ $");
    EXPECT_EQ(Get<std::u16string>(Format("%s\\cphsons", kCache), "CPHSOperatorNameString"), u"Télé2 @ $");

    // Thirty-one times "é", two bytes each in the system code page.
    AddFile(EF::ONS, Repeat("05", 31) + "FF");
    UpdateOverTheAir();
    EXPECT_EQ(Get<std::u16string>(Format("%s\\cphsons", kCache), "CPHSOperatorNameString"), Repeat(u"é", 31));
    // 31 characters would need 62 bytes, and fifteen fit into 31. The cache above still has the
    // full name.
    EXPECT_EQ(NameOn("23415"), Repeat("é", 15));
}

// "O2 [DE] €", where 1B 3C is "[", 1B 3E is "]" and 1B 65 is "€" (3GPP TS 23.038 clause 6.2.1.1). The name record
// carries the euro sign in the system code page, as three bytes; the cache as one UTF-16 character.
TEST_F(SimNames, NamesFromTheSimKeepTheExtensionCharactersOfTheGsmAlphabet) {
    constexpr std::string_view kName = "4F32201B3C44451B3E201B65FFFFFFFF";
    AddFile(EF::ONS, kName);
    Set(Key::PhoneSetting, "ONSDisplayRule", 1U);
    Start();
    BringSimUp(modem, client, card);
    EXPECT_EQ(NameOn("23415"), "O2 [DE] \xE2\x82\xAC");
    EXPECT_EQ(Get<std::u16string>(Format("%s\\cphsons", kCache), "CPHSOperatorNameString"), u"O2 [DE] \u20AC");

    // The same text behind a condition byte. Both files now hold equal names, so it is the cached
    // value below that shows this one to be decoded correctly.
    AddFile(EF::SPN, Format("00%s", kName));
    UpdateOverTheAir();
    EXPECT_EQ(NameOn("23415"), "O2 [DE] \xE2\x82\xAC");
    EXPECT_EQ(Get<std::u16string>(Format("%s\\spn", kCache), "ServiceProviderName"), u"O2 [DE] \u20AC");
}

TEST_F(SimNames, APreRoamingNetworksNameTooLongForItsFieldIsCutAtACharacter) {
    Set(Key::PreRoamNetwork, "Enable", 1U);
    Set(Format("%s\\0", Key::PreRoamNetwork), "OperatorID", 26201U);
    Set(Format("%s\\0", Key::PreRoamNetwork), "OperatorName", Repeat(u"Ö", 40));
    Start();
    BringSimUp(modem, client, card);
    // Fifteen characters fill 30 bytes. A sixteenth does not fit, but the one-byte hyphen of the
    // suffix does and ends the name at exactly 31.
    EXPECT_EQ(NameOn("26201", "5"), Repeat("Ö", 15) + "-");
}

TEST_F(SimNames, AnUpdateReplacesTheListsAndTheirCopyInTheRegistry) {
    AddRecords(EF::PNN, {"4303900041", "4303900042"});
    AddRecords(EF::OPL, {"FFFFFFFFFFFFFFFF", "62F2100010002002", "02F8100000FFFE01"});
    Start();
    BringSimUp(modem, client, card);
    // No record of the list covers 23415. As the home network it takes the first name.
    EXPECT_EQ(NameOn("23415"), "A");
    // The area 0x15 from the report lies within 0x10 to 0x20 and selects the second name. Area
    // 0x21 is outside, so the built-in name is used.
    EXPECT_EQ(NameOn("26201", R"(5,"0015","0001")"), "B");
    EXPECT_EQ(NameOn("26201", R"(5,"0021","0001")"), "Telekom");
    // Subkeys are numbered from 0 and the blank first record keeps its place, so the third record
    // is found under 2.
    EXPECT_EQ(Get<std::u16string>(Format("%s\\opl\\2", kCache), "PLMN"), u"20801x");
    EXPECT_EQ(Get(kCache, "SIMSupportFlag"), 0x20006U);

    // The new status counts a single record, so the answers for records 2 and 3 that are still in
    // the card's list no longer matter.
    AddRecords(EF::OPL, {"62F2100000FFFE01"});
    // Discards the broadcasts so far, so that the count below covers the update alone.
    client.Broadcasts();
    UpdateOverTheAir();
    EXPECT_THAT(client.Broadcasts(Notify::OperatorNamesChanged), SizeIs(1));
    EXPECT_EQ(NameOn("20801", "5"), "Orange");
    // The shorter list must also remove the surplus subkeys, or the cache would mix old and new
    // records.
    EXPECT_FALSE(platform::registry::KeyExists(Format("%s\\opl\\2", kCache)));
}

// The first read of the update is left unanswered while the switch is reported. The switch must be
// broadcast at once, and the late reply must neither continue the load nor announce new names.
TEST_F(SimNames, ASimSwitchDiscardsALoadWithoutWaitingForIt) {
    Start();
    BringSimUp(modem, client, card);
    Event::Named("OTA_EONS_FALSH", Event::ManualReset).Set();
    modem.Expect("AT+CRSM=192,28437,0,0,15\r");
    EXPECT_THAT(Report("+SIM_SWITCH\r\n"), ElementsAre(Carries(Notify::SimSwitched)));
    modem.Reply(kError);
    EXPECT_TRUE(modem.IsSilent());
    EXPECT_THAT(client.Broadcasts(Notify::OperatorNamesChanged), IsEmpty());
    // The old card's names are gone and nothing has replaced them, so the record is empty until
    // the next update.
    EXPECT_EQ(NameOn("23415"), "");

    UpdateOverTheAir();
    EXPECT_EQ(NameOn("23415"), "Vodafone UK");

    // Nor does unloading wait.
    Event::Named("OTA_EONS_FALSH", Event::ManualReset).Set();
    // The test ends with this command open, so the fixture has to take the driver down while a
    // load is pending.
    modem.Expect("AT+CRSM=192,28437,0,0,15\r");
}

TEST_F(SimNames, TheServiceProfileCanTakeManualSelectionAway) {
    AddFile(EF::CSP, "0680C07F");
    Set(Key::NetworkSelection, "Option", 1U);
    Start();
    // Where the profile takes manual selection away, the modem is put back to automatic selection
    // during the start-up.
    EXPECT_THAT(BringSimUp(modem, client, card), AllOf(Contains("AT+COPS=0\r"), Not(Contains("AT+ALS=0\r"))));
    EXPECT_EQ(Get(Key::Driver, "ALSService"), 1U);
    EXPECT_EQ(Get(R"(HKEY_LOCAL_MACHINE\Security\Phone)", "ManualDisable"), 1U);
    EXPECT_EQ(client.Request(Ioctl::RegisterOnNetwork, SelectionMode::Manual, OperatorNamesRecord{}), E_INVALIDARG);
}

TEST_F(SimNames, BroadcastChannelsOfAPlainSimAreCopiedUpToTheFirstUnusedOne) {
    card.type = 1;
    // Added later than the constructor's service table, so this one is found first.
    AddFile(EF::Services, "0000000C0000000C");
    // Four channel numbers of two bytes: 0, 255, an unused one and 50. Copying stops at the unused
    // one, so 50 is not taken over and the size is 2 * 2 = 4 bytes.
    AddFile(EF::CBMI, "000000FFFFFF0032");
    AddFile(EF::CBMIR, "010001FFFFFFFFFF");
    Set(Key::PhoneSetting, "EnableCSCBFromSIM", 1U);
    Start();
    BringSimUp(modem, client, card);

    const std::string key(Key::CellBroadcast);
    EXPECT_EQ(Get(key, "CBMI_Size"), 4U);
    // Channel 0 is recorded as a flag of its own. That leaves 255 as the one numbered item.
    EXPECT_EQ(Get(key, "CH0"), 1U);
    EXPECT_EQ(Get(key, "TotalItems"), 1U);
    EXPECT_EQ(Get(key + "\\item0", "Number"), 255U);
    EXPECT_THAT(platform::registry::ValueNames(key + "\\CBMI"), SizeIs(2));
    // One range is stored as two values, its lowest and its highest channel, here 0x100 and 0x1FF.
    EXPECT_THAT(platform::registry::ValueNames(key + "\\CBMIR"), SizeIs(2));
    EXPECT_EQ(Get(key + "\\CBMIR", "CBMIRMax0"), 0x1FFU);
}

}  // namespace
}  // namespace vantor::test
