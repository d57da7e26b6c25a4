#include "support/bench.h"
#include "vantor/operators.h"

namespace vantor::test {
namespace {

// Contexts 1, 2 and 3 came up in that order, on a network that allowed three.
class ContextLimit : public DriverTest {
protected:
    void StartWithThreeContexts(DWORD closesThemItself = 1) {
        Set(Key::Driver, "DeactPDPwithOrder", closesThemItself);
        Start();
        modem.Send("+CREG: 1\r\n");
        modem.AnswerAll();
        NetworkAllows(3);
        modem.Send("+PCD: 1,1\r\n+PCD: 2,1\r\n+PCD: 3,1\r\n");
    }

    void NetworkAllows(DWORD count) {
        Set(R"(HKEY_LOCAL_MACHINE\Software\OEM\RIL\OperatorContexts\23415)", "UMTSContextNumber", count);
        Ask("AT+COPS=3,2;+COPS?\r", "+COPS: 0,2,\"23415\",2\r\n0\r", Ioctl::GetCurrentOperator,
            OperatorFormat::Numeric);
        modem.AnswerAll();
    }

    void ExpectClosing(const std::string& contextId) {
        modem.Expect("AT+cgact=0," + contextId + "\r").Reply("0\r+PCD: " + contextId + ",0\r\n");
    }

    static std::optional<DWORD> Published() { return Get(Key::Cellular, "NetworkContexts"); }
};

TEST_F(ContextLimit, TheLatestContextsAreClosedButNotTheOneInUse) {
    StartWithThreeContexts();
    Set(Key::Oem, "PDPInUse", 3U);
    NetworkAllows(1);
    EXPECT_EQ(modem.Next(29s), "");
    ExpectClosing("2");
    ExpectClosing("1");
    EXPECT_EQ(Published(), 3U);
    EXPECT_EQ(modem.Next(3100ms), "");
    EXPECT_EQ(Published(), 1U);

    modem.Send("+PCD: 3,0\r\n");
    EXPECT_EQ(Get(Key::Oem, "PDPInUse"), 0U);
}

TEST_F(ContextLimit, ARaisedLimitEndsTheWait) {
    StartWithThreeContexts();
    NetworkAllows(1);
    NetworkAllows(3);
    EXPECT_EQ(modem.Next(40s), "");
    EXPECT_EQ(Published(), 3U);
}

TEST_F(ContextLimit, AClientThatClosesItsContextEndsTheWait) {
    StartWithThreeContexts();
    NetworkAllows(2);
    modem.Send("+PCD: 1,0\r\n");
    Advance(3s);
    EXPECT_EQ(Published(), 2U);
    EXPECT_EQ(modem.Next(40s), "");
}

TEST_F(ContextLimit, ALimitThatFallsAgainAtTheLastMomentIsEnforcedToo) {
    StartWithThreeContexts();
    NetworkAllows(2);
    ExpectClosing("3");
    NetworkAllows(1);
    EXPECT_EQ(modem.Next(29s), "");
    ExpectClosing("2");
    Advance(3s);
    EXPECT_EQ(Published(), 1U);
}

TEST_F(ContextLimit, WithoutTheSettingTheLimitIsOnlyPublished) {
    StartWithThreeContexts(0);
    NetworkAllows(1);
    EXPECT_EQ(Published(), 3U);
    EXPECT_EQ(modem.Next(31s), "");
    EXPECT_EQ(Published(), 1U);
}

TEST_F(ContextLimit, UnloadingEndsADeactivationThatIsUnderWay) {
    StartWithThreeContexts();
    NetworkAllows(1);
    modem.Expect("AT+cgact=0,3\r");
    Unload();
    EXPECT_TRUE(modem.IsSilent());
}

}  // namespace
}  // namespace vantor::test
