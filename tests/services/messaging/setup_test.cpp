#include "core/util/format.h"
#include "platform/registry.h"
#include "support/bench.h"
#include "support/sim_card.h"

namespace vantor::test {
namespace {

constexpr std::string_view kClear = "AT+CSCB=1\r";

class MessageSetUp : public DriverTest {
protected:
    static void AddItem(DWORD index, DWORD number, DWORD checked) {
        const std::string key = Format("%s\\item%u", Key::CellBroadcast, index);
        Set(key, "Number", number);
        Set(key, "bChecked", checked);
    }

    // What a fresh start of the driver and its SIM sends, of the commands that start like this.
    std::vector<std::string> Sent(std::string_view start) {
        Start();
        std::vector<std::string> commands = BringSimUp(modem, client);
        Unload();
        std::erase_if(commands, [&](const std::string& command) { return !command.starts_with(start); });
        return commands;
    }
};

TEST_F(MessageSetUp, TheUsersChannelsAreSentWhenBroadcastIsOn) {
    Set(Key::CellBroadcast, "CH0", 1U);
    Set(Key::CellBroadcast, "TotalItems", 4U);
    AddItem(0, 50, 1);
    AddItem(1, 60, 0);
    AddItem(3, 70, 1);  // behind a gap
    EXPECT_THAT(Sent("AT+CSCB"), ElementsAre(kClear));

    Set(Key::CellBroadcast, "Enable", 1U);
    EXPECT_THAT(Sent("AT+CSCB"), ElementsAre(kClear, "AT+CSCB=0,\"0,50\",\"15\";+CSAS\r"));
    Set(Key::CellBroadcast, "CH0", 0U);
    Set(Key::CellBroadcast, "Language", 15U);
    EXPECT_THAT(Sent("AT+CSCB"), ElementsAre(kClear, "AT+CSCB=0,\"50\",\"32\";+CSAS\r"));
    Set(Key::CellBroadcast, "TotalItems", 0U);
    EXPECT_THAT(Sent("AT+CSCB"), ElementsAre(kClear));

    // A missing value counts as 0: an empty list saved in the modem would accept nothing.
    platform::registry::DeleteValue(Key::CellBroadcast, "CH0");
    EXPECT_THAT(Sent("AT+CSCB"), ElementsAre(kClear));
    platform::registry::DeleteValue(Key::CellBroadcast, "TotalItems");
    EXPECT_THAT(Sent("AT+CSCB"), ElementsAre(kClear));
}

TEST_F(MessageSetUp, AListThatIsTooLongLosesWholeChannelsAndNotItsEnd) {
    Set(Key::CellBroadcast, "Enable", 1U);
    Set(Key::CellBroadcast, "TotalItems", 300U);
    for (DWORD i = 0; i < 300; ++i) AddItem(i, 1000 + i, 1);
    EXPECT_THAT(Sent("AT+CSCB=0"), ElementsAre(AllOf(StartsWith("AT+CSCB=0,\"1000,1001,"),
                                                     ::testing::EndsWith(",1046\",\"15\";+CSAS\r"))));
}

TEST_F(MessageSetUp, TheSimsListsCanTakeThePlaceOfTheUsers) {
    Set(Key::CellBroadcast, "Enable", 1U);
    Set(Key::PhoneSetting, "EnableCSCBFromSIM", 1U);
    EXPECT_THAT(Sent("AT+CSCB"), ElementsAre(kClear));

    const std::string lists = std::string(Key::CellBroadcast) + "\\CBMI";
    Set(lists, "CBMI0", 4352U);
    Set(lists, "CBMI1", 4354U);
    Set(lists + "R", "CBMIRMin0", 10U);
    Set(lists + "R", "CBMIRMax0", 20U);
    Set(lists + "R", "CBMIRMin1", 30U);
    EXPECT_THAT(Sent("AT+CSCB"), ElementsAre(kClear, "AT+CSCB=0,\"4352,4354,10-20\",\"\";+CSAS\r"));
}

TEST_F(MessageSetUp, TheBearerFollowsTheSettingOrElseTheSwitches) {
    EXPECT_THAT(Sent("AT+CGSMS"), ElementsAre("AT+CGSMS=3\r"));
    Set(Key::Driver, "EnableSmsServiceGPRSPreferred", 1U);
    EXPECT_THAT(Sent("AT+CGSMS"), ElementsAre("AT+CGSMS=2\r"));
    Set(Key::Driver, "EnableSmsServiceGSM", 1U);
    EXPECT_THAT(Sent("AT+CGSMS"), ElementsAre("AT+CGSMS=1\r"));
    Set(Key::Platform, "SMSService", 0U);
    EXPECT_THAT(Sent("AT+CGSMS"), ElementsAre("AT+CGSMS=0\r"));
}

}  // namespace
}  // namespace vantor::test
