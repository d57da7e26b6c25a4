#include "support/bench.h"
#include "support/sim_card.h"
#include "vantor/security.h"

namespace vantor::test {
namespace {

using enum BarringType;

constexpr OptionalPassword kNone{};
constexpr OptionalPassword k1919{TRUE, {"1919"}};
constexpr std::string_view kNotAllowed = "+CME ERROR: 3\r";

class Barring : public DriverTest {
protected:
    void StartWith(std::string_view setting, const char* imsi) {
        Set(Key::Driver, setting, 1U);
        Start();
        BringSimUp(modem, client, {.imsi = imsi});
        Set(Key::Driver, setting, 0U);
    }

    // Gives the command.
    template <class... Arguments>
    std::string Exchange(std::string_view reply, Ioctl code, const Arguments&... arguments) {
        const HRESULT id = client.Request(code, arguments...);
        std::string command = modem.Next();
        modem.Reply(reply);
        completion = client.Completion(id);
        return command;
    }

    std::string Switch(BarringType type, LockStatus status, std::string_view reply = kOk) {
        return Exchange(reply, Ioctl::SetCallBarringStatus, type, 0, k1919, status);
    }

    Record completion;
};

TEST_F(Barring, ThePasswordAndTheClassKeepTheirPlaces) {
    const struct {
        bool filter;
        bool typed;
        DWORD infoClass;
        const OptionalPassword& password;
        std::string query;
        std::string set;
    } cases[] = {
        {false, false, 0, kNone, ",", ""},
        {false, false, 0, k1919, ",\"1919\"", ",\"1919\""},
        {false, false, 8, kNone, ",,8", ",,8"},
        {false, false, 0x109, k1919, ",\"1919\",1", ",\"1919\",1"},
        {false, false, 7, kNone, ",,13", ",,13"},
        {false, true, 7, kNone, "", ""},
        {false, true, 1, kNone, ",,1", ",,1"},
        {true, false, 0, kNone, ",,13", ",,13"},
        {true, false, 0, k1919, ",\"1919\",13", ",\"1919\",13"},
        {true, true, 0, kNone, ",", ""},
    };
    for (const auto& row : cases) {
        Set(Key::Driver, "CBCWOfNoVT", DWORD{row.filter});
        Start();
        const auto type = [&] {
            if (row.typed) Set(Key::Driver, "MMI_String_from_Dialer", u"*#33#");
        };
        type();
        EXPECT_EQ(Exchange("+CLCK: 1,1\r\n+CLCK: 0,2\r\n0\r", Ioctl::GetCallBarringStatus, AllOutgoing, row.infoClass,
                           row.password),
                  "AT+CLCK=\"AO\",2" + row.query + "\r");
        EXPECT_THAT(completion, SucceedsWith(2));
        type();
        EXPECT_EQ(Exchange(kOk, Ioctl::SetCallBarringStatus, IncomingWhenRoaming, row.infoClass, row.password, 2),
                  "AT+CLCK=\"IR\",1" + row.set + "\r");
        EXPECT_FALSE(Get<std::u16string>(Key::Driver, "MMI_String_from_Dialer"));
    }
}

TEST_F(Barring, SomeNetworksAreAskedToLiftTheVeryBarringThatIsActive) {
    const struct {
        const char* setting;
        const char* imsi;
        BarringType active;
        BarringType lifted;
        std::string sent;
    } cases[] = {
        {"EnableKWBDECallBarring", "262010000000001", OutgoingInternational, AllOutgoingServices, "OI"},
        {"EnableKWBDECallBarring", "262020000000001", OutgoingInternational, AllOutgoingServices, "AG"},
        {"EnableKWBDECallBarring", "262010000000001", OutgoingInternationalExceptHome, AllOutgoing, "AO"},
        {"EnablePelmnixCallBarring", "655010000000001", OutgoingInternational, AllOutgoing, "OI"},
        {"EnablePelmDECallBarring", "262020000000001", IncomingWhenRoaming, AllIncoming, "IR"},
        {"EnablePelmDECallBarring", "262020000000001", AllIncoming, AllOutgoingServices, "AG"},
        {"EnablePelmDECallBarring", "655010000000001", OutgoingInternationalExceptHome, AllOutgoingServices, "OX"},
    };
    for (const auto& row : cases) {
        StartWith(row.setting, row.imsi);
        Switch(AllOutgoing, LockStatus::Enabled, row.active < AllIncoming ? kOk : kError);  // replaced by the next
        Switch(row.active, LockStatus::Enabled);
        EXPECT_EQ(Switch(row.lifted, LockStatus::Disabled), "AT+CLCK=\"" + row.sent + "\",0,\"1919\"\r") << row.setting;
    }
}

TEST_F(Barring, ALiftWithoutPasswordOrClassIsRecognisedToo) {
    StartWith("EnablePelmDECallBarring", "262020000000001");
    Switch(AllOutgoing, LockStatus::Enabled);
    EXPECT_EQ(Exchange(kOk, Ioctl::SetCallBarringStatus, AllOutgoing, 0, kNone, LockStatus::Disabled),
              "AT+CLCK=\"AO\",0\r");
    EXPECT_EQ(Switch(AllOutgoingServices, LockStatus::Disabled), "AT+CLCK=\"AG\",0,\"1919\"\r")
        << "AO is no longer barred";

    StartWith("EnablePelmDECallBarring", "262010000000001");
    EXPECT_EQ(Exchange(kNotAllowed, Ioctl::SetCallBarringStatus, AllOutgoingServices, 0, kNone, LockStatus::Disabled),
              "AT+CLCK=\"AG\",0\r");
    EXPECT_THAT(completion, Succeeds()) << "nothing was barred";
}

TEST_F(Barring, ARefusalToLiftNothingCountsAsSuccess) {
    for (const auto& [setting, imsi] : {std::pair{"EnablePelmDECallBarring", "262010000000001"},
                                        std::pair{"EnableCindervaleCBWorkaround", "734040000000001"}}) {
        StartWith(setting, imsi);
        Exchange("+CLCK: 1\r\n0\r", Ioctl::GetCallBarringStatus, IncomingWhenRoaming, 0, kNone);
        Switch(AllIncomingServices, LockStatus::Disabled, kNotAllowed);
        EXPECT_THAT(completion, FailsWith(Error::OperationNotAllowed));
        Switch(AllOutgoingServices, LockStatus::Disabled, "+CME ERROR: 16\r");
        EXPECT_THAT(completion, FailsWith(Error::IncorrectPassword));
        Switch(AllOutgoingServices, LockStatus::Disabled, kNotAllowed);
        EXPECT_THAT(completion, Succeeds());

        Switch(IncomingWhenRoaming, LockStatus::Disabled);
        Switch(AllIncomingServices, LockStatus::Disabled, kNotAllowed);
        EXPECT_THAT(completion, Succeeds());
    }
}

TEST_F(Barring, ANewPasswordMustBeConfirmedAndALockedOneHasItsOwnError) {
    Set(Key::Driver, "EnableKDNFeatures", 1U);
    Start();
    const Password oldOne{"1919"};
    const Password newOne{"2020"};
    EXPECT_EQ(client.Request(Ioctl::ChangeCallBarringPasswordEX, AllServices, oldOne, newOne, Password{"20201"}),
              static_cast<HRESULT>(0x81000175));
    EXPECT_THAT(Ask("AT+CPWD=\"AB\",\"1919\",\"2020\"\r", "+CME ERROR: 257\r", Ioctl::ChangeCallBarringPasswordEX,
                    AllServices, oldOne, newOne, newOne),
                FailsWith(E_FAIL));
    Switch(AllOutgoing, LockStatus::Enabled, "+CME ERROR: 257\r");
    EXPECT_THAT(completion, FailsWith(Error::OperationNotAllowed));
}

}  // namespace
}  // namespace vantor::test
