#include "platform/kernel.h"
#include "support/bench.h"

namespace vantor::test {
namespace {

class Clients : public RunningDriverTest {
protected:
    void TearDown() override { other.Close(); }

    // Get-next-notification with a buffer of `size` bytes that claims to have `claimed`.
    std::optional<Bytes> Fetch(DWORD claimed, DWORD size) {
        Bytes buffer = Pack(claimed);
        buffer.resize(size);
        return client.Control(Ioctl::GetNextNotification, std::nullopt, buffer);
    }

    Client other;
};

using ClientsBeforeStart = DriverTest;

TEST_F(Clients, ReportsGoToAllAndCompletionsToTheOneWhoAsked) {
    ASSERT_TRUE(other.Open(*library, context));
    const HRESULT id = client.Request(Ioctl::GetLineStatus);
    modem.Expect("AT+CPAS\r").Reply("+SIM_INIT\r\n+CPAS: 0\r\n0\r");
    EXPECT_EQ(id, 1);
    EXPECT_THAT(client.Completion(id), SucceedsWith(1));
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify{0x8000003B})));
    EXPECT_THAT(other.Broadcasts(), SizeIs(1));
    EXPECT_FALSE(other.HasCompleted(id));
}

TEST_F(Clients, ARecordStaysQueuedUntilABufferFitsIt) {
    modem.Send("+CHZ: 1F\r\n");
    EXPECT_EQ(Fetch(16, 16), Pack(16, 20, 0, 0));
    EXPECT_EQ(Fetch(20, 19), std::nullopt);
    EXPECT_EQ(Fetch(24, 32), Pack(24, 20, 0x8000000D, 0, 0x1F, 0));
    EXPECT_EQ(Fetch(24, 32), std::nullopt);
}

TEST_F(Clients, TheQueueIsSetUpOnceAndNeedsATerminatedName) {
    EXPECT_FALSE(client.Control(Ioctl::SetupNotificationQueue, Pack(u"Again"), Bytes(128)));
    EXPECT_TRUE(client.Control(Ioctl::ProcessExit));
    EXPECT_TRUE(Event::OpenExisting("TestClient")->IsSet());

    void* bare = ENTRY_POINT(*library, RIL_Open)(context, 0, 0);
    WCHAR out[64];
    DWORD returned = 0;
    const auto setUp = ENTRY_POINT(*library, RIL_IOControl);
    EXPECT_FALSE(setUp(bare, Raw(Ioctl::SetupNotificationQueue), u"ab", 4, out, sizeof out, &returned));
    // A buffer too small for the queue's event name refuses the set-up and leaves the queue as it was.
    EXPECT_FALSE(setUp(bare, Raw(Ioctl::SetupNotificationQueue), u"ab", 6, out, 8, &returned));
    EXPECT_FALSE(Event::OpenExisting("ab"));
    EXPECT_TRUE(setUp(bare, Raw(Ioctl::SetupNotificationQueue), u"ab", 6, out, sizeof out, &returned));
    EXPECT_TRUE(std::u16string_view(out).starts_with(u"CUnboundedQueue_"));
}

TEST_F(Clients, AClosedClientsCommandIsStillSentAndItsHandleIsDead) {
    ASSERT_TRUE(other.Open(*library, context));
    void* handle = other.Handle();
    other.Request(Ioctl::GetLineStatus);
    other.Close();
    modem.Expect("AT+CPAS\r").Reply("+CPAS: 0\r\n0\r");
    EXPECT_FALSE(client.Next(0ms));
    EXPECT_FALSE(ENTRY_POINT(*library, RIL_Close)(handle));
}

TEST_F(Clients, ExclusiveModeCancelsWhatIsQueuedAndShutsOthersOut) {
    ASSERT_TRUE(other.Open(*library, context));
    const HRESULT sent = client.Request(Ioctl::GetLineStatus);
    modem.Expect("AT+CPAS\r");
    const HRESULT queued = client.Request(Ioctl::GetSignalQuality);

    EXPECT_TRUE(other.Control(Ioctl::EnterExclusiveMode));
    modem.Reply("+CPAS: 0\r\n0\r");
    EXPECT_THAT(client.Completion(sent), Succeeds());
    EXPECT_THAT(client.Completion(queued), FailsWith(HRESULT(0x81000058)));
    EXPECT_FALSE(client.Control(Ioctl::EnterExclusiveMode));
    EXPECT_EQ(client.Request(Ioctl::GetSignalQuality), E_FAIL);
    EXPECT_EQ(ENTRY_POINT(*library, RIL_Open)(context, 0, 0), nullptr);

    other.Request(Ioctl::Hangup);
    modem.Expect("ATH\r").Ok();
    other.Close();
    EXPECT_THAT(client.Broadcasts(),
                ElementsAre(Carries(Notify{0x10006}), Carries(Notify{0x10008}), Carries(Notify{0x10007})));
    EXPECT_GT(client.Request(Ioctl::GetSignalQuality), 0);
}

TEST_F(ClientsBeforeStart, ExclusiveModeLeavesTheInitialisationQueued) {
    ASSERT_TRUE(Load());
    EXPECT_TRUE(client.Control(Ioctl::EnterExclusiveMode));
    client.Request(Ioctl::GetSignalQuality);
    EXPECT_THAT(modem.AnswerAll(), IsSupersetOf({"ATZE0S0=0Q0V0X3&C1&D1\r", "AT+CSQ\r"}));
}

TEST_F(Clients, TheDispatcherRefusesWhatDoesNotFitItsRow) {
    const struct {
        Ioctl code;
        std::optional<Bytes> input;
        std::size_t outputSize = 4;
    } refused[] = {
        {Ioctl::GetSignalQuality, {}, 3},
        {Ioctl{0x03000040}, {}},
        {Ioctl::LegacyInit, {}},
        {Ioctl::Dial, Bytes(263)},
        {Ioctl::Dial, Bytes(265)},
        {Ioctl::SendDTMF, {}},
        {Ioctl::SendRestrictedSimCmd, Bytes(27)},
        {Ioctl::SendSimToolkitEventDownload, Bytes(3)},
        {Ioctl::EnterGPRSDataMode, Bytes(11)},
        {Ioctl{0x03000094}, {}},
        {Ioctl::GetPortStatistics, {}, 15},
    };
    for (const auto& [code, input, outputSize] : refused) {
        EXPECT_FALSE(client.Control(code, input, Bytes(outputSize))) << std::hex << Raw(code);
    }
    EXPECT_EQ(client.Request(Ioctl{0x03000094}, 1), E_NOTIMPL);

    platform::model::RefuseDriverCalls();
    EXPECT_FALSE(client.Control(Ioctl::NoOperation));
    EXPECT_TRUE(modem.IsSilent());
}

TEST_F(Clients, SpecialCodesAreServedAtOnce) {
    EXPECT_EQ(client.Control(Ioctl{0x03000224}, {}, Bytes(8)), Pack(0x00020002));
    EXPECT_EQ(client.Control(Ioctl{0x03000018}, {}, Pack(16, 9, 9, 9)), Pack(16, 3, 0, 0));
    for (const DWORD code : {0x03000338, 0x03000348, 0x03000318, 0x03000314}) EXPECT_TRUE(client.Control(Ioctl{code}));
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify{0x400008}, -1), Carries(Notify{0x10003}, 2),
                                                 Carries(Notify{0x800002}, 1), Carries(Notify{0x800002}, 0)));
    EXPECT_THAT(client.Completion(client.Request(Ioctl::GetLineStatus)), FailsWith(HRESULT(0x81000D60)));
}

}  // namespace
}  // namespace vantor::test
