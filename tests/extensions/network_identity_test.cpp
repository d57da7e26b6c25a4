/*
 * Feeds +ZYTCNIV reports to a running driver and checks the operator name kept in the registry and
 * the notifications sent to clients. Storing needs NIEnable; telling clients also needs a
 * registration.
 */
#include "support/bench.h"

namespace vantor::test {
namespace {

class NetworkIdentity : public RunningDriverTest {
protected:
    std::vector<Record> Announce(const std::string& name) {
        return Report("+ZYTCNIV: \"" + name + "\",\"Short\",\"023415\"\r\n");
    }

    static auto Stored() {
        // The report gives the network as 023415, but the value is named without the leading zero.
        return Get<std::u16string>(R"(HKEY_LOCAL_MACHINE\Software\Microsoft\RIL\OperatorNames)", "23415");
    }
};

TEST_F(NetworkIdentity, TheNameIsStoredIfWantedAndRegisteredClientsAreTold) {
    EXPECT_THAT(Announce("Unwanted"), IsEmpty());
    EXPECT_EQ(Stored(), std::nullopt);

    Set(Key::Driver, "NIEnable", 1U);
    EXPECT_THAT(Announce("Early"), IsEmpty());
    EXPECT_EQ(Stored(), u"Early");

    modem.Send("+CREG: 5\r\n");
    modem.AnswerAll();
    EXPECT_THAT(Announce(std::string(40, 'n')), ElementsAre(Carries(Notify::RegistrationStatus, 5)));
    EXPECT_THAT(Announce(""), IsEmpty());
    EXPECT_EQ(Stored(), std::u16string(31, u'n'));

    // The limit is 31 bytes of UTF-8: 20 two-byte letters make 40 bytes, and 15 of them, 30 bytes,
    // are the most that fit whole.
    Announce(Repeat("Ü", 20));
    EXPECT_EQ(Stored(), std::u16string(15, u'Ü')) << "cut between characters";
}

TEST_F(NetworkIdentity, AMalformedReportDoesNotSpoilAReply) {
    EXPECT_THAT(Ask("AT+CGATT?\r", "+ZYTCNIV: \"Name\"\r\n+CGATT: 1\r\n0\r", Ioctl::GetGPRSAttached), SucceedsWith(1));
}

}  // namespace
}  // namespace vantor::test
